#pragma once
// The transparency dialog's label: the level as a percentage.
#include <string>

namespace vintrel {

// The whole part of the level in decimal digits followed by "0%": 0 gives "00%", 3 "30%",
// 12 "120%". A negative level shows in the unsigned 64-bit form (-1 gives
// "18446744073709551615" + "0%").
std::wstring TransparencyText(double level);

} // namespace vintrel
