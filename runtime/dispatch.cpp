/*
 * Keeps a registry of named routines. Each RoutineModule constructor appends its table to a shared
 * list while static objects are made. The first FindRoutine call merges every table into one map
 * keyed by the upper-cased name. Lookups upper-case the requested name the same way, so letter
 * case never matters, and Call runs the routine found or raises the undefined-function error.
 */
#include "runtime/dispatch.h"

#include "runtime/errors.h"

#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace runtime {

namespace {

// Filled while the program's static objects are made, before anything calls a routine.
std::vector<std::span<const NamedRoutine>>& ModuleTables() {
    // A function-local static exists before the first module's constructor uses it, whatever order
    // the static objects of different files are made in.
    static std::vector<std::span<const NamedRoutine>> tables;
    return tables;
}

std::wstring UpperCase(std::wstring_view name) {
    std::wstring upper(name);
    for (wchar_t& letter : upper)
        letter = static_cast<wchar_t>(std::towupper(letter));
    return upper;
}

using RoutineIndex = std::map<std::wstring, Routine, std::less<>>;

// Two entries whose names match in any letter case make a fatal error, raised on the first lookup.
RoutineIndex Collect() {
    RoutineIndex index;
    for (std::span<const NamedRoutine> table : ModuleTables())
        for (const NamedRoutine& entry : table)
            if (!index.emplace(UpperCase(entry.name), entry.routine).second)
                throw kit::Error::Fatal(L"Function " + std::wstring(entry.name) +
                                        L" registered twice. Program terminated.");
    return index;
}

} // namespace

RoutineModule::RoutineModule(std::span<const NamedRoutine> routines) {
    ModuleTables().push_back(routines);
}

Routine FindRoutine(std::wstring_view name) {
    // Built once, on the first lookup; a table registered after that is never seen.
    static const RoutineIndex index = Collect();
    const auto found = index.find(UpperCase(name));
    return found == index.end() ? nullptr : found->second;
}

Value Call(std::wstring_view name, const Arguments& arguments) {
    if (Routine routine = FindRoutine(name))
        return routine(arguments);
    throw UndefinedFunctionError(name);
}

} // namespace runtime
