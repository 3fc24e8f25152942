/*
 * Wraps COM automation through IDispatch. TryCreateObject initialises COM once, resolves a ProgID
 * to a class and makes the object, and CreateObject turns a failure there into an error.
 * Automation::Put and Call look up each member's identifier by its upper-cased name and pass
 * Variant arguments to Invoke as shallow copies. They turn failures into "WINOLE" errors whose
 * description comes from ComResultText, after first unwrapping DISP_E_EXCEPTION to the member's
 * own result. Variant owns one VARIANT, which is cleared on destruction and whenever it is reused
 * as an out-parameter.
 */
#include "kit/com.h"

#include "kit/error.h"

#include <objbase.h>
#include <oleauto.h>

#include <cwchar>
#include <vector>

namespace kit {

namespace {

// Subsystem names and subcodes of the errors raised here, as the header lists them; Error::Text
// prints them as, for example, "Error TOleAuto/-1".
const wchar_t kCreationSubsystem[] = L"TOleAuto";
const wchar_t kCallSubsystem[] = L"WINOLE";
constexpr int kCreationFailed = -1;
constexpr int kPutFailed = 1006;
constexpr int kCallFailed = 1007;
constexpr int kPutUnknownMember = 1008;
constexpr int kCallUnknownMember = 1009;

// COM for this thread: S_OK or S_FALSE once initialised; RPC_E_CHANGED_MODE means someone
// initialised it in the other threading model before us, which serves as well.
HRESULT InitialiseCom() {
    // The static is initialised once per process, on the first call, so CoInitializeEx runs a
    // single time and every later call returns the cached result, failure included.
    static HRESULT result = [] {
        HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return initialised == RPC_E_CHANGED_MODE ? S_OK : initialised;
    }();
    return result;
}

struct BstrFreer {
    void operator()(BSTR text) const { SysFreeString(text); }
};
using UniqueBstr = UniqueHandle<BSTR, BstrFreer>;

// The result a failed Invoke stands for: DISP_E_EXCEPTION carries the member's own one in the
// exception record, which is freed here.
HRESULT InvokeResult(HRESULT invoked, EXCEPINFO& exception) {
    // Any other result came from Invoke itself and is returned as it is.
    if (invoked != DISP_E_EXCEPTION)
        return invoked;
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception); // fills scode when the object defers it
    // Each string may be null when the member left it unset; SysFreeString does nothing for a null
    // string.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // A record whose scode is not a failure, for example zero, falls back to DISP_E_EXCEPTION
    // itself.
    return FAILED(exception.scode) ? exception.scode : invoked;
}

// Example: an unknown member Foo that failed with DISP_E_UNKNOWNNAME on a call gives "Error
// WINOLE/1009  DISP_E_UNKNOWNNAME: Foo".
Error CallError(int subcode, HRESULT result, const std::wstring& member) {
    return Error(kCallSubsystem, subcode, ComResultText(result), member);
}

// The member's identifier, looked up by its name in upper case.
DISPID MemberId(IDispatch& object, const std::wstring& member, int unknown_subcode) {
    // The upper-casing is done in place on a copy over its whole length, and the name is passed as
    // a one-entry array with no parameter names.
    std::wstring upper = member;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    LPOLESTR names[] = {upper.data()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT found = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    // Any failure, such as DISP_E_UNKNOWNNAME, throws with the caller's subcode: 1008 for a put,
    // 1009 for a call.
    if (FAILED(found))
        throw CallError(unknown_subcode, found, member);
    return id;
}

} // namespace

void EnsureComInitialised() {
    HRESULT result = InitialiseCom();
    // S_OK and S_FALSE both pass this check; only a real failure throws the "TOleAuto" -1 error
    // naming CoInitializeEx.
    if (FAILED(result))
        throw Error(kCreationSubsystem, kCreationFailed, ComResultText(result), L"CoInitializeEx");
}

std::wstring ComResultText(HRESULT result) {
    struct Named {
        HRESULT result;
        const wchar_t* name;
    };
    static const Named kNames[] = {
        {E_FAIL, L"E_FAIL"},
        {E_NOTIMPL, L"E_NOTIMPL"},
        {E_NOINTERFACE, L"E_NOINTERFACE"},
        {E_ACCESSDENIED, L"E_ACCESSDENIED"},
        {E_INVALIDARG, L"E_INVALIDARG"},
        {E_OUTOFMEMORY, L"E_OUTOFMEMORY"},
        {E_UNEXPECTED, L"E_UNEXPECTED"},
        {CO_E_NOTINITIALIZED, L"CO_E_NOTINITIALIZED"},
        {CO_E_CLASSSTRING, L"CO_E_CLASSSTRING"},
        {REGDB_E_CLASSNOTREG, L"REGDB_E_CLASSNOTREG"},
        {CLASS_E_NOAGGREGATION, L"CLASS_E_NOAGGREGATION"},
        {DISP_E_UNKNOWNNAME, L"DISP_E_UNKNOWNNAME"},
        {DISP_E_MEMBERNOTFOUND, L"DISP_E_MEMBERNOTFOUND"},
        {DISP_E_TYPEMISMATCH, L"DISP_E_TYPEMISMATCH"},
        {DISP_E_BADPARAMCOUNT, L"DISP_E_BADPARAMCOUNT"},
        {DISP_E_PARAMNOTOPTIONAL, L"DISP_E_PARAMNOTOPTIONAL"},
        {DISP_E_EXCEPTION, L"DISP_E_EXCEPTION"},
        {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"ERROR_FILE_NOT_FOUND"},
        {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), L"ERROR_PATH_NOT_FOUND"},
        {STG_E_FILENOTFOUND, L"STG_E_FILENOTFOUND"},
        {STG_E_PATHNOTFOUND, L"STG_E_PATHNOTFOUND"},
        {STG_E_ACCESSDENIED, L"STG_E_ACCESSDENIED"},
    };
    // A linear search of the table comes first.
    for (const Named& named : kNames)
        if (named.result == result)
            return named.name;
    // Any result not listed prints as eight upper-case hex digits; 0x80001234 gives "0x80001234"
    // and 1 gives "0x00000001". The 16-character buffer holds those ten characters and the
    // terminator.
    wchar_t hex[16];
    swprintf(hex, 16, L"0x%08lX", static_cast<unsigned long>(result));
    return hex;
}

Variant::Variant() {
    // Starts as VT_EMPTY, which VariantClear leaves as it is; the typed constructors delegate
    // here.
    VariantInit(&value_);
}

Variant::Variant(const wchar_t* text) : Variant(std::wstring(text)) {}

Variant::Variant(const std::wstring& text) : Variant() {
    V_VT(&value_) = VT_BSTR;
    // The explicit length keeps embedded null characters. Because the delegated constructor has
    // already finished, the destructor still runs if the check below throws.
    V_BSTR(&value_) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!V_BSTR(&value_))
        throw std::bad_alloc();
}

Variant::Variant(int number) : Variant() {
    V_VT(&value_) = VT_I4;
    V_I4(&value_) = number;
}

Variant::Variant(bool flag) : Variant() {
    V_VT(&value_) = VT_BOOL;
    V_BOOL(&value_) = flag ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    // Resetting the moved-from value to VT_EMPTY stops its destructor from releasing what the new
    // owner now holds.
    VariantInit(&other.value_);
}

Variant& Variant::operator=(Variant&& other) noexcept {
    // The self-check stops a value from clearing the content it is about to take over.
    if (this != &other) {
        VariantClear(&value_);
        value_ = other.value_;
        VariantInit(&other.value_);
    }
    return *this;
}

Variant::~Variant() {
    VariantClear(&value_); // frees the string or releases the object it holds
}

VARIANT* Variant::Receive() {
    // Clearing first releases an earlier string or object, which the call filling the pointer
    // would otherwise overwrite without freeing.
    VariantClear(&value_);
    return &value_;
}

bool Variant::IsObject() const {
    // A VT_DISPATCH holding a null pointer counts as no object.
    return V_VT(&value_) == VT_DISPATCH && V_DISPATCH(&value_) != nullptr;
}

Automation Variant::Object(const std::wstring& member) const {
    if (!IsObject())
        throw CallError(kCallFailed, DISP_E_TYPEMISMATCH, member);
    IDispatch* object = V_DISPATCH(&value_);
    // AddRef gives the new Automation its own reference, so it and this Variant each release one.
    object->AddRef();
    return Automation(UniqueInterface<IDispatch>(object));
}

std::wstring Variant::Text() const {
    // The conversion goes into a separate Variant, so this value keeps its type; a VT_I4 of 42
    // gives "42".
    Variant text;
    // Reads its source only; the declaration lacks the const.
    HRESULT changed = VariantChangeType(text.Receive(), const_cast<VARIANT*>(&value_), 0, VT_BSTR);
    if (FAILED(changed))
        throw CallError(kCallFailed, changed, L"");
    BSTR bstr = V_BSTR(&text.value_);
    // The length comes from SysStringLen, so the copy follows the BSTR's recorded length rather
    // than stopping at the first null.
    return std::wstring(bstr, SysStringLen(bstr));
}

Automation::Automation(UniqueInterface<IDispatch> object) : object_(std::move(object)) {}

void Automation::Put(const std::wstring& property, const Variant& value) const {
    DISPID id = MemberId(*object_.get(), property, kPutUnknownMember);
    VARIANT argument = value.value(); // a shallow copy: Invoke does not free its arguments
    // The single argument is named DISPID_PROPERTYPUT, which IDispatch requires for a property
    // put.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&argument, &named, 1, 1};
    EXCEPINFO exception{};
    // No result is asked for; a failure becomes a 1006 error carrying the member's own result when
    // it raised an exception.
    HRESULT put = object_.get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                        &parameters, nullptr, &exception, nullptr);
    if (FAILED(put))
        throw CallError(kPutFailed, InvokeResult(put, exception), property);
}

Variant Automation::Call(const std::wstring& member,
                         std::initializer_list<Variant> arguments) const {
    DISPID id = MemberId(*object_.get(), member, kCallUnknownMember);
    // Invoke takes the arguments last first; shallow copies, it does not free them.
    std::vector<VARIANT> reversed;
    // Example: Call(L"F", {a, b}) stores b then a, which Invoke reads as a first and b second.
    for (auto argument = std::rbegin(arguments); argument != std::rend(arguments); ++argument)
        reversed.push_back(argument->value());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO exception{};
    Variant result;
    // Both flags let one name serve as a method or as a property read; Receive empties result
    // before Invoke fills it.
    HRESULT called = object_.get()->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_METHOD | DISPATCH_PROPERTYGET, &parameters,
                                           result.Receive(), &exception, nullptr);
    if (FAILED(called))
        throw CallError(kCallFailed, InvokeResult(called, exception), member);
    // The caller receives ownership of any string or object the result holds.
    return result;
}

// Each step stops at the first failure and leaves its HRESULT in result; CLSCTX_SERVER allows
// in-process, local and remote servers.
std::optional<Automation> TryCreateObject(const std::wstring& progid, HRESULT& result) {
    result = InitialiseCom();
    if (FAILED(result))
        return std::nullopt;
    CLSID clsid{};
    result = CLSIDFromProgID(progid.c_str(), &clsid);
    if (FAILED(result))
        return std::nullopt;
    IDispatch* object = nullptr;
    result = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&object));
    if (FAILED(result))
        return std::nullopt;
    // There is no AddRef here, unlike Variant::Object: the reference that CoCreateInstance
    // returned is the one handed over.
    return Automation(UniqueInterface<IDispatch>(object));
}

Automation CreateObject(const std::wstring& progid) {
    HRESULT result = S_OK;
    std::optional<Automation> object = TryCreateObject(progid, result);
    if (!object)
        throw Error(kCreationSubsystem, kCreationFailed, ComResultText(result),
                    L"CreateObject(\"" + progid + L"\")");
    return std::move(*object);
}

} // namespace kit
