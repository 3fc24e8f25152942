/*
 * Builds the no-entry cursor picture once, at compile time. Each row is a pair of 32-bit AND and
 * XOR masks: rows 8 to 24 come from the sign table and every other row is transparent. Each row is
 * then split into four bytes, highest byte first.
 */
#include "helpers/no_entry_cursor.h"

namespace helpers {

namespace {

struct MaskRow {
    std::uint32_t and_bits;
    std::uint32_t xor_bits;
};

// Rows 8 to 24, where the sign is; every other row is transparent.
constexpr int kFirstSignRow = 8;
constexpr MaskRow kSignRows[] = {
    {0xFFFE07FF, 0x0001F800}, {0xFFF801FF, 0x00060600}, {0xFFF000FF, 0x00080100},
    {0xFFE0007F, 0x0011F880}, {0xFFC1F03F, 0x00260840}, {0xFFC3E03F, 0x00241240},
    {0xFF87C21F, 0x00482520}, {0xFF87861F, 0x00484920}, {0xFF870E1F, 0x00489120},
    {0xFF861E1F, 0x00492120}, {0xFF843E1F, 0x004A4120}, {0xFFC07C3F, 0x00248240},
    {0xFFC0F83F, 0x00210640}, {0xFFE0007F, 0x0011F880}, {0xFFF000FF, 0x00080100},
    {0xFFF801FF, 0x00060600}, {0xFFFE07FF, 0x0001F800},
};
// AND all ones and XOR zero make every pixel of the row transparent.
constexpr MaskRow kTransparentRow{0xFFFFFFFF, 0x00000000};

constexpr MonochromeCursorPicture MakePicture() {
    MonochromeCursorPicture picture;
    picture.hot_spot_x = 6;
    picture.hot_spot_y = 0;
    // 17 rows starting at row 8, so the sign ends on row 24.
    constexpr int kSignRowCount = sizeof kSignRows / sizeof kSignRows[0];
    for (int row = 0; row < MonochromeCursorPicture::kHeight; ++row) {
        const int sign_row = row - kFirstSignRow;
        const MaskRow bits =
            sign_row >= 0 && sign_row < kSignRowCount ? kSignRows[sign_row] : kTransparentRow;
        for (int byte = 0; byte < 4; ++byte) {
            // Byte 0 takes bits 31 to 24, so the highest bit of the row's first byte is its
            // leftmost pixel, as the picture layout requires.
            const int shift = 24 - 8 * byte;
            picture.and_mask[row * 4 + byte] = static_cast<std::uint8_t>(bits.and_bits >> shift);
            picture.xor_mask[row * 4 + byte] = static_cast<std::uint8_t>(bits.xor_bits >> shift);
        }
    }
    return picture;
}

// Kept in static storage, so the reference that NoEntryCursorPicture returns stays valid for the
// whole run.
constexpr MonochromeCursorPicture kNoEntryPicture = MakePicture();

} // namespace

const MonochromeCursorPicture& NoEntryCursorPicture() {
    return kNoEntryPicture;
}

} // namespace helpers
