/*
 * Builds the two run-time errors the routine library raises itself, each a kit::Error tagged BASE
 * with its own numeric code and text.
 */
#include "runtime/errors.h"

namespace runtime {

namespace {
constexpr int kUndefinedFunctionCode = 1001;
constexpr int kBoundErrorCode = 1132;
} // namespace

kit::Error BoundError(const std::wstring& operation) {
    return kit::Error(L"BASE", kBoundErrorCode, L"Bound error", operation);
}

kit::Error UndefinedFunctionError(std::wstring_view name) {
    return kit::Error(L"BASE", kUndefinedFunctionCode, L"Undefined function", std::wstring(name));
}

} // namespace runtime
