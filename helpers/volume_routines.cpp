// Volume and drive information: GETVOLUMEINFORMATION, GETSERDISK and GETDRIVETYPE. A root is
// passed to the platform as it is (no backslash is added); no root means the root of the
// current directory.
#include "helpers/native_values.h"
#include "runtime/code_page.h"
#include "runtime/dispatch.h"

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::Value;

constexpr DWORD kNameBufferLength = MAX_PATH; // 260: at most 259 characters and the zero

enum OutputArgument : std::size_t { kLabel = 2, kSerial, kComponentLength, kFlags, kFileSystem };

// Argument 1 as a root: no text gives no root.
std::optional<std::wstring> Root(const Arguments& arguments) {
    return NameArgument(arguments, 1);
}

// GETVOLUMEINFORMATION(root, @label, @serial, @maximum component length, @flags, @file system):
// logical. On success each output passed by reference is assigned (texts in code page 1251,
// numbers as signed 32-bit integers); outputs passed by value, and every output on failure,
// are left as they are.
Value GetVolumeInformationRoutine(const Arguments& arguments) {
    const std::optional<std::wstring> root = Root(arguments);
    wchar_t label[kNameBufferLength] = {};
    wchar_t file_system[kNameBufferLength] = {};
    DWORD serial = 0;
    DWORD component_length = 0;
    DWORD flags = 0;
    if (!GetVolumeInformationW(NameOrNull(root), label, kNameBufferLength, &serial,
                               &component_length, &flags, file_system, kNameBufferLength))
        return Value::Logical(false);
    Argument(arguments, kLabel).AssignThrough(Value::Text(runtime::ToCodePage1251(label)));
    Argument(arguments, kSerial).AssignThrough(IntegerResult(serial));
    Argument(arguments, kComponentLength).AssignThrough(IntegerResult(component_length));
    Argument(arguments, kFlags).AssignThrough(IntegerResult(flags));
    Argument(arguments, kFileSystem)
        .AssignThrough(Value::Text(runtime::ToCodePage1251(file_system)));
    return Value::Logical(true);
}

// GETSERDISK(root): the volume's serial number, or no value when the volume cannot be read.
Value GetSerDisk(const Arguments& arguments) {
    Value label, serial, component_length, flags, file_system;
    GetVolumeInformationRoutine({Argument(arguments, 1), Value::Reference(label),
                                 Value::Reference(serial), Value::Reference(component_length),
                                 Value::Reference(flags), Value::Reference(file_system)});
    return serial;
}

// GETDRIVETYPE(root): the platform's drive-type code.
Value GetDriveTypeRoutine(const Arguments& arguments) {
    return IntegerResult(GetDriveTypeW(NameOrNull(Root(arguments))));
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"GETVOLUMEINFORMATION", GetVolumeInformationRoutine},
    {L"GETSERDISK", GetSerDisk},
    {L"GETDRIVETYPE", GetDriveTypeRoutine},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
