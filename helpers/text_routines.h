#pragma once
// Cyrillic case conversion and masking of the bytes 0x1A and 0x00, on texts of code page 1251.
// Every routine returns a new text and keeps nothing between calls. The module registers
// UPPERR, LOWERR, MASKBINDATA and UNMASKBINDATA.
#include <string>
#include <string_view>

namespace helpers {

// The 32 Russian letters: lower case 0xE0-0xFF to capitals 0xC0-0xDF and back. Ё/ё and every
// other byte stay as they are.
std::string ToUpperRussian(std::string_view text);
std::string ToLowerRussian(std::string_view text);

// Every occurrence of search, found from left to right without overlap, replaced; an empty
// search text, or one longer than the text, changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement);

// 0x1A first, then 0x00 of that result, each replaced by its mask; and back in the same order.
std::string MaskBinaryBytes(std::string_view text, std::string_view mask_1a,
                            std::string_view mask_00);
std::string UnmaskBinaryBytes(std::string_view text, std::string_view mask_1a,
                              std::string_view mask_00);

} // namespace helpers
