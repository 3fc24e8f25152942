#pragma once
// The routine library called by name with positional arguments.
#include "helpers/value.h"

#include <string_view>

namespace helpers {

using Routine = Value (*)(const Arguments& arguments);

// The routine of that name, its letters in any case; nullptr when the library has none.
Routine FindRoutine(std::wstring_view name);
// Runs the routine of that name; an unknown name is a run-time error.
Value Call(std::wstring_view name, const Arguments& arguments = {});

} // namespace helpers
