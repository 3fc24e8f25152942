// BITORALL, MOVEFILE and GETACP.
#include "helpers/native_values.h"
#include "runtime/dispatch.h"

namespace helpers {

namespace {

using runtime::Arguments;
using runtime::Value;

// BITORALL(...): the bitwise OR of every argument read as an integer, 0 without arguments.
Value BitOrAll(const Arguments& arguments) {
    std::uint32_t bits = 0;
    for (const Value& argument : arguments)
        bits |= static_cast<std::uint32_t>(runtime::ReadInteger(argument));
    return IntegerResult(bits);
}

// MOVEFILE(old name, new name): logical; a name that is no text moves nothing.
Value MoveFileRoutine(const Arguments& arguments) {
    const std::optional<std::wstring> from = NameArgument(arguments, 1);
    const std::optional<std::wstring> to = NameArgument(arguments, 2);
    return LogicalResult(from && to && MoveFileW(from->c_str(), to->c_str()));
}

// GETACP(): the system's ANSI code page.
Value GetAcpRoutine(const Arguments&) {
    return IntegerResult(GetACP());
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"BITORALL", BitOrAll},
    {L"MOVEFILE", MoveFileRoutine},
    {L"GETACP", GetAcpRoutine},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
