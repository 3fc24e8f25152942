#pragma once
// Run-time errors that the routine library raises itself. They are kit::Error, so they reach
// the kit's error handler like every other run-time error.
#include "kit/error.h"

#include <string>
#include <string_view>

namespace runtime {

// A routine given an argument of the wrong kind: the argument error that the kit raises too.
using kit::ArgumentError;
// An element of an array that holds fewer elements.
kit::Error BoundError(const std::wstring& operation);
// A call of a name that no module registered.
kit::Error UndefinedFunctionError(std::wstring_view name);

} // namespace runtime
