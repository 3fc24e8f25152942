#pragma once
// COM automation for the program's GUI thread: late-bound calls by member name on objects
// made from a ProgID, the way scripting languages call them.
//
//   kit::Automation shell = kit::CreateObject(L"WScript.Shell");
//   kit::Automation link = shell.Call(L"CreateShortcut", {path}).Object();
//   link.Put(L"TargetPath", target);
//   link.Call(L"Save");
//   std::wstring folder = link.Call(L"WorkingDirectory").Text();
//
// COM is initialised for the calling thread on the first use of this file (apartment-threaded;
// not before, so a run that automates nothing never starts COM) and stays so until the process
// ends. Call it from the GUI thread only.
//
// Every failure is a kit::Error run-time error whose description is the COM result as text
// (ComResultText) and whose operation names the step (the ProgID or the member):
//   "TOleAuto" -1    the object cannot be created (CLSIDFromProgID or CoCreateInstance);
//   "WINOLE"   1006  a property put refused;
//   "WINOLE"   1007  a method call (or property read) failed;
//   "WINOLE"   1008  a property put on a member the object does not know;
//   "WINOLE"   1009  a call of a member the object does not know.
#include "kit/handles.h"

#include <windows.h>

#include <oaidl.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace kit {

// Initialises COM for this thread the first time; a "TOleAuto" error when COM refuses.
void EnsureComInitialised();

// A COM result as text: its symbolic name where it is a common one, else "0x" and eight
// hexadecimal digits.
std::wstring ComResultText(HRESULT result);

class Automation;

// Owns one VARIANT: an argument passed to an automation call, or the value a call returned.
class Variant {
  public:
    Variant();
    Variant(const wchar_t* text);
    Variant(const std::wstring& text);
    Variant(int number);
    Variant(bool flag);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant();

    const VARIANT& value() const { return value_; }
    // For a call that fills it; whatever it held is cleared first.
    VARIANT* Receive();

    bool IsObject() const;
    // The object this value holds, as an automation object of its own; a "WINOLE" 1007 error
    // naming the member when it holds none.
    Automation Object(const std::wstring& member = L"") const;
    // The value converted to text (VariantChangeType); a "WINOLE" 1007 error when it cannot be.
    std::wstring Text() const;

  private:
    VARIANT value_;
};

// An object reached through IDispatch; members are looked up by name on every call.
class Automation {
  public:
    explicit Automation(UniqueInterface<IDispatch> object);

    // Assigns the property: DISPATCH_PROPERTYPUT with the named argument DISPID_PROPERTYPUT.
    void Put(const std::wstring& property, const Variant& value) const;
    // Calls the method, or reads the property, with the arguments in their order
    // (DISPATCH_METHOD | DISPATCH_PROPERTYGET); the value it gives.
    Variant Call(const std::wstring& member, std::initializer_list<Variant> arguments = {}) const;

    IDispatch* get() const { return object_.get(); }

  private:
    UniqueInterface<IDispatch> object_;
};

// The object of that ProgID (CLSIDFromProgID, then CoCreateInstance with CLSCTX_SERVER for
// IDispatch); a "TOleAuto" -1 error when it cannot be made.
Automation CreateObject(const std::wstring& progid);
// The same without an error: no object when it cannot be made, the COM result in result.
std::optional<Automation> TryCreateObject(const std::wstring& progid, HRESULT& result);

} // namespace kit
