/*
 * Reads a routine argument as a code page 1251 text and widens it for the W functions; a non-text
 * gives nothing.
 */
#include "helpers/native_values.h"

#include "runtime/code_page.h"

namespace helpers {

std::optional<std::wstring> NameArgument(const runtime::Arguments& arguments, std::size_t n) {
    const std::optional<std::string_view> text = runtime::ReadText(runtime::Argument(arguments, n));
    if (!text)
        return std::nullopt;
    return runtime::FromCodePage1251(*text);
}

} // namespace helpers
