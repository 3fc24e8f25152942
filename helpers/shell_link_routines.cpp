// CREATELINK: a shell shortcut written through the automation object "WScript.Shell".
#include "helpers/native_values.h"
#include "kit/com.h"
#include "kit/seams.h"
#include "runtime/dispatch.h"
#include "runtime/errors.h"

namespace helpers {

namespace {

using runtime::Arguments;
using runtime::Value;

constexpr int kNormalWindow = 1;

// A text as an automation argument; anything else as the empty argument, which the object
// refuses with a run-time error of its own.
kit::Variant TextVariant(const std::optional<std::wstring>& text) {
    return text ? kit::Variant(*text) : kit::Variant();
}

// The program's folder without a trailing backslash.
std::wstring ProgramFolder() {
    const std::wstring program = kit::ProgramPath();
    return program.substr(0, program.find_last_of(L'\\'));
}

// CREATELINK(shortcut file, target, -, -, icon file, description): true once the shortcut is
// saved; false, with nothing written, when the automation object cannot be made. The working
// folder is always the program's folder. A refusal of the object is a run-time error.
Value CreateLink(const Arguments& arguments) {
    HRESULT result = S_OK; // why the object is missing changes nothing: no file is written
    std::optional<kit::Automation> shell = kit::TryCreateObject(L"WScript.Shell", result);
    if (!shell)
        return Value::Logical(false);
    const kit::Automation link =
        shell->Call(L"CreateShortcut", {TextVariant(NameArgument(arguments, 1))})
            .Object(L"CreateShortcut");
    link.Put(L"TargetPath", TextVariant(NameArgument(arguments, 2)));
    link.Put(L"WindowStyle", kit::Variant(kNormalWindow));
    const std::optional<std::wstring> icon = NameArgument(arguments, 5);
    if (!icon)
        throw runtime::ArgumentError(L"+");
    link.Put(L"IconLocation", kit::Variant(*icon + L", 0")); // icon number 0 of the file
    link.Put(L"Description", TextVariant(NameArgument(arguments, 6)));
    link.Put(L"WorkingDirectory", kit::Variant(ProgramFolder()));
    link.Call(L"Save");
    return Value::Logical(true);
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"CREATELINK", CreateLink},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
