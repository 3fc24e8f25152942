#pragma once
// Texts of the routine library are bytes of code page 1251; the platform is called through its
// UTF-16 (W) functions, so a Cyrillic name works whatever the system's ANSI code page is.
#include <string>
#include <string_view>

namespace runtime {

std::wstring FromCodePage1251(std::string_view bytes);
// A character that code page 1251 has no byte for becomes '?'.
std::string ToCodePage1251(std::wstring_view text);

} // namespace runtime
