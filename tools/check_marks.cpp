/*
 * Builds the tray menu's 16 x 16 monochrome check-mark pictures from rows of characters, where 'X'
 * is black and every other character is white.
 */
#include "tools/check_marks.h"

#include <array>
#include <string_view>

namespace resource_generator {

namespace {

constexpr int kMarkSize = 16;
constexpr char kBlack = 'X';

using MarkRows = std::array<std::string_view, kMarkSize>;

constexpr MarkRows kTick = {
    "................", "................", "................", "............X...",
    "...........XX...", "..........XXX...", ".....X...XXX....", ".....XX.XXX.....",
    ".....XXXXX......", "......XXX.......", ".......X........", "................",
    "................", "................", "................", "................",
};

// Rows are read top to bottom and each row left to right, giving 16 x 16 = 256 white flags in
// row-major order; every row must be exactly 16 characters for that size to hold.
MonochromeImage FromRows(const MarkRows& rows) {
    MonochromeImage image{kMarkSize, kMarkSize, {}};
    for (std::string_view row : rows)
        for (char pixel : row)
            image.white.push_back(pixel != kBlack);
    return image;
}

} // namespace

MonochromeImage CheckMark() {
    return FromRows(kTick);
}

MonochromeImage UncheckMark() {
    // 256 true flags: an all-white picture the same size as the tick.
    return MonochromeImage{kMarkSize, kMarkSize, std::vector<bool>(kMarkSize * kMarkSize, true)};
}

} // namespace resource_generator
