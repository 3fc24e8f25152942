/*
 * Turns a runtime colour value, a single number or a three-element array, into a packed colour
 * number.
 */
#include "helpers/colour_reading.h"

namespace helpers {

namespace {

std::uint32_t LowByte(const runtime::Value& part) {
    return static_cast<std::uint32_t>(runtime::ReadInteger(part)) & 0xFF;
}

} // namespace

std::uint32_t ReadColour(const runtime::Value& colour) {
    if (colour.IsNumber()) {
        // A single number is a grey: e.g. 300 reads as 300 & 0xFF = 44, giving 44 + 44 × 256 + 44
        // × 65536.
        const std::uint32_t grey = LowByte(colour);
        return grey | grey << 8 | grey << 16;
    }
    const runtime::Array* parts = colour.AsArray();
    // A value that is neither a number nor an array gives 0, black.
    if (!parts)
        return 0;
    // Elements 1, 2 and 3 go to the low, middle and high byte.
    return LowByte(runtime::Element(*parts, 1)) | LowByte(runtime::Element(*parts, 2)) << 8 |
           LowByte(runtime::Element(*parts, 3)) << 16;
}

} // namespace helpers
