// The native wrappers' logic without the platform: BITORALL, the no-entry cursor's picture and
// the colour that SETMENUBACKCOLOR reads.
#include "helpers/colour_reading.h"
#include "helpers/no_entry_cursor.h"
#include "runtime/dispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace helpers {
namespace {

using namespace runtime;

// BITORALL reads each argument as an integer: a floating value loses its fraction (3.9 gives 3),
// and text, no value, logicals and arrays add nothing. The result is cut to 32 bits and read as
// signed, so 2^32 + 1 becomes 1 and 0x80000000 | 1 gives -2147483647. No arguments give 0.
TEST(BitOrAll, OrsEveryArgumentReadAsAnInteger) {
    struct Case {
        const char* label;
        Arguments arguments;
        std::int64_t expected;
    } cases[] = {
        {"no arguments", {}, 0},
        {"1, 2, 4", {Value::Integer(1), Value::Integer(2), Value::Integer(4)}, 7},
        {"3.9 and a text", {Value::Floating(3.9), Value::Text("8")}, 3},
        {"-1 among them", {Value::Integer(16), Value::Integer(-1)}, -1},
        {"2^32 + 1 cut to 1", {Value::Integer((std::int64_t{1} << 32) + 1), Value::Integer(2)}, 3},
        {"top bit gives a negative number",
         {Value::Integer(0x80000000), Value::Integer(1)},
         -2147483647},
        {"no value, logical, array", {Value(), Value::Logical(true), Value::OfArray({})}, 0},
        {"many arguments",
         {Value::Integer(1), Value::Integer(2), Value::Integer(4), Value::Integer(8),
          Value::Integer(16), Value::Integer(32), Value::Integer(64)},
         127},
    };
    for (const Case& c : cases) {
        const Value result = Call(L"BITORALL", c.arguments);
        ASSERT_NE(result.AsInteger(), nullptr) << c.label;
        EXPECT_EQ(*result.AsInteger(), c.expected) << c.label;
    }
}

// The cursor's pixels as the platform's monochrome rule shows them.
enum class Pixel { Transparent, Black, White, Inverted };

// Each mask row is 32 bits, 4 bytes, with the leftmost column in the top bit of its byte: column 9
// of row 8 is byte 33, bit 6. An AND bit of 1 keeps the screen and XOR then inverts it; an AND bit
// of 0 clears it and XOR then makes it white.
Pixel PixelAt(const MonochromeCursorPicture& picture, int column, int row) {
    const int byte = row * 4 + column / 8;
    const int bit = 7 - column % 8;
    const bool and_bit = picture.and_mask[byte] >> bit & 1;
    const bool xor_bit = picture.xor_mask[byte] >> bit & 1;
    if (and_bit)
        return xor_bit ? Pixel::Inverted : Pixel::Transparent;
    return xor_bit ? Pixel::White : Pixel::Black;
}

// Coordinates outside the 32 × 32 picture count as not black, so callers may probe past its edges.
bool IsBlackAt(const MonochromeCursorPicture& picture, int column, int row) {
    return column >= 0 && column < 32 && row >= 0 && row < 32 &&
           PixelAt(picture, column, row) == Pixel::Black;
}

TEST(NoEntryCursor, SignSitsInItsBoxOnATransparentBackgroundWithoutInversion) {
    const MonochromeCursorPicture& picture = NoEntryCursorPicture();
    // The bounds start beyond the picture so the first non-transparent pixel sets all four; the
    // box expected is columns 9 to 26 and rows 8 to 24.
    int left = 32, right = -1, top = 32, bottom = -1;
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            const Pixel pixel = PixelAt(picture, column, row);
            EXPECT_NE(pixel, Pixel::Inverted) << "column " << column << " row " << row;
            if (pixel == Pixel::Transparent)
                continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    EXPECT_EQ(left, 9);
    EXPECT_EQ(right, 26);
    EXPECT_EQ(top, 8);
    EXPECT_EQ(bottom, 24);
    EXPECT_EQ(picture.hot_spot_x, 6);
    EXPECT_EQ(picture.hot_spot_y, 0);
    EXPECT_EQ(PixelAt(picture, 6, 0), Pixel::Transparent) << "the hot spot is left of the sign";
}

TEST(NoEntryCursor, BlackIsOutlinedInWhiteOnePixelThick) {
    const MonochromeCursorPicture& picture = NoEntryCursorPicture();
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
            const Pixel pixel = PixelAt(picture, column, row);
            bool touches_black = false;
            bool touches_transparent = false;
            // Any of the eight neighbours that is black counts for a white pixel, but only the
            // four sharing an edge count as transparency next to a black pixel.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = column + dx, y = row + dy;
                    // !(dx || dy) skips the pixel itself, and neighbours outside the picture are
                    // ignored.
                    if (!(dx || dy) || x < 0 || x >= 32 || y < 0 || y >= 32)
                        continue;
                    touches_black |= PixelAt(picture, x, y) == Pixel::Black;
                    // The outline closes every side of the black; corners may stay open.
                    if (!dx || !dy)
                        touches_transparent |= PixelAt(picture, x, y) == Pixel::Transparent;
                }
            if (pixel == Pixel::Black) {
                EXPECT_FALSE(touches_transparent) << "black open at " << column << "," << row;
            }
            if (pixel == Pixel::White) {
                EXPECT_TRUE(touches_black) << "white apart at " << column << "," << row;
            }
        }
}

// On the bar, column + row is 33 or 34: row 13 is black at columns 20 and 21, row 19 at 14 and 15,
// rising towards the upper right.
TEST(NoEntryCursor, RingTwoPixelsThickAndBarFromLowerLeftToUpperRight) {
    const MonochromeCursorPicture& picture = NoEntryCursorPicture();
    // The ring's sides are two columns each, 10 to 11 and 24 to 25, over rows 14 to 18 with 9 and
    // 12 clear; its top and bottom are rows 9 to 10 and 22 to 23 over columns 15 to 20.
    for (int row = 14; row <= 18; ++row) {
        EXPECT_TRUE(IsBlackAt(picture, 10, row) && IsBlackAt(picture, 11, row)) << "left, " << row;
        EXPECT_TRUE(IsBlackAt(picture, 24, row) && IsBlackAt(picture, 25, row)) << "right, " << row;
        EXPECT_FALSE(IsBlackAt(picture, 9, row) || IsBlackAt(picture, 12, row)) << row;
    }
    for (int column = 15; column <= 20; ++column) {
        EXPECT_TRUE(IsBlackAt(picture, column, 9) && IsBlackAt(picture, column, 10)) << column;
        EXPECT_TRUE(IsBlackAt(picture, column, 22) && IsBlackAt(picture, column, 23)) << column;
    }
    // Inside the ring the bar's two pixels of each row lie on one rising diagonal.
    for (int row = 13; row <= 19; ++row)
        for (int column = 13; column <= 22; ++column)
            EXPECT_EQ(IsBlackAt(picture, column, row), column + row == 33 || column + row == 34)
                << "column " << column << " row " << row;
}

// ReadColour takes one number as all three parts, or an array as red, green and blue, each cut to
// its low 8 bits (300 to 44, -1 to 255) and packed with red lowest: {1, 2, 3} gives 0x030201.
// Non-numeric and missing parts count as 0, and anything but a number or array gives 0.
TEST(ColourReading, TripleOrOneNumberCutToEightBitsEach) {
    struct Case {
        const char* label;
        Value colour;
        std::uint32_t expected;
    } cases[] = {
        {"128 for all three", Value::Integer(128), 0x808080},
        {"{300, -1, 0}",
         Value::OfArray({Value::Integer(300), Value::Integer(-1), Value::Integer(0)}),
         44 + 255 * 256},
        {"{1, 2, 3}", Value::OfArray({Value::Integer(1), Value::Integer(2), Value::Integer(3)}),
         0x030201},
        {"floating grey 7.9", Value::Floating(7.9), 0x070707},
        {"missing and non-numeric parts", Value::OfArray({Value::Text("10"), Value::Integer(20)}),
         20 * 256},
        {"no colour at all", Value(), 0},
        {"text in place of the triple", Value::Text("red"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadColour(c.colour), c.expected) << c.label;
}

} // namespace
} // namespace helpers
