#include "runtime/errors.h"

namespace runtime {

namespace {
constexpr int kUndefinedFunctionCode = 1001;
}

kit::Error UndefinedFunctionError(std::wstring_view name) {
    return kit::Error(L"BASE", kUndefinedFunctionCode, L"Undefined function", std::wstring(name));
}

} // namespace runtime
