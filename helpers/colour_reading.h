#pragma once
// A colour as the routines read it: a triple {red, green, blue}, or one number for all three
// parts (a grey).
#include "runtime/value.h"

#include <cstdint>

namespace helpers {

// Red + green × 256 + blue × 65536. Each part is read as an integer (anything else gives 0)
// and cut to its low 8 bits.
std::uint32_t ReadColour(const runtime::Value& colour);

} // namespace helpers
