#pragma once
// The colour that SETMENUBACKCOLOR reads: a triple {red, green, blue}, or one number for all
// three parts (a grey).
#include "runtime/value.h"

#include <cstdint>

namespace helpers {

// Red + green × 256 + blue × 65536. Each part is read as an integer (anything else gives 0)
// and cut to its low 8 bits.
std::uint32_t ReadMenuColour(const runtime::Value& colour);

} // namespace helpers
