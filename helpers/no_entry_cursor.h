#pragma once
// The picture of the no-entry cursor: a black ring with a bar from its lower left to its upper
// right, outlined in white, on a transparent background. A pixel is transparent where its AND
// bit is 1 and its XOR bit 0, black where both are 0, white where AND is 0 and XOR 1.
#include <array>
#include <cstdint>

namespace helpers {

struct MonochromeCursorPicture {
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 32;
    static constexpr int kMaskBytes = kWidth / 8 * kHeight;
    int hot_spot_x = 0;
    int hot_spot_y = 0;
    // Rows from the top, four bytes each; the highest bit of a byte is the leftmost pixel.
    std::array<std::uint8_t, kMaskBytes> and_mask{};
    std::array<std::uint8_t, kMaskBytes> xor_mask{};
};

// The hot spot (6, 0) lies on the top edge, left of the sign.
const MonochromeCursorPicture& NoEntryCursorPicture();

} // namespace helpers
