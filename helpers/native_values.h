#pragma once
// The conventions of the native wrappers: arguments read as handles and as platform names,
// results given as handles, 32-bit integers and logicals. Handles are 64 bits wide in this
// build and travel whole; every other number is cut to 32 bits (runtime::ReadInteger).
#include "runtime/value.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace helpers {

// Argument n read as a handle of that kind; anything but a number gives the null handle.
template <typename Handle>
Handle HandleArgument(const runtime::Arguments& arguments, std::size_t n) {
    return reinterpret_cast<Handle>(
        static_cast<std::intptr_t>(runtime::ReadHandle(runtime::Argument(arguments, n))));
}

// Argument n read as a text and converted from code page 1251 for the W functions; nothing
// when it is no text.
std::optional<std::wstring> NameArgument(const runtime::Arguments& arguments, std::size_t n);
// The platform's name argument: the text, or a null name.
inline const wchar_t* NameOrNull(const std::optional<std::wstring>& name) {
    return name ? name->c_str() : nullptr;
}

inline runtime::Value HandleResult(const void* handle) {
    return runtime::Value::Integer(reinterpret_cast<std::intptr_t>(handle));
}
// A signed 32-bit number: a colour of 2^31 or more comes out negative.
inline runtime::Value IntegerResult(std::uint32_t bits) {
    return runtime::Value::Integer(static_cast<std::int32_t>(bits));
}
inline runtime::Value LogicalResult(BOOL result) {
    return runtime::Value::Logical(result != FALSE);
}

} // namespace helpers
