#pragma once
// Routines called by name with positional arguments. Each module registers its own table:
//
//     constexpr runtime::NamedRoutine kRoutines[] = {{L"UPPERR", Upperr}, ...};
//     const runtime::RoutineModule kModule(kRoutines);
//
// at namespace scope in its source file; the tables of all modules are collected on the first
// call. A module's object file must be linked whole (its library is an object library).
#include "runtime/value.h"

#include <span>
#include <string_view>

namespace runtime {

using Routine = Value (*)(const Arguments& arguments);

struct NamedRoutine {
    std::wstring_view name; // upper case
    Routine routine;
};

class RoutineModule {
  public:
    // The table must live as long as the program (a constant array does).
    explicit RoutineModule(std::span<const NamedRoutine> routines);
};

// The routine of that name, its letters in any case; nullptr when no module has one.
Routine FindRoutine(std::wstring_view name);
// Runs the routine of that name; an unknown name is a run-time error.
Value Call(std::wstring_view name, const Arguments& arguments = {});

} // namespace runtime
