/*
 * Checks the bitmaps of the clock's digits 0 to 9 and the separator "DEF". Each is drawn from rows
 * of cells, where every lit cell paints two white pixel rows four pixels wide, and every white
 * pixel casts a grey shade one pixel right and two rows down, on a transparent ground. The tests
 * rebuild the expected pixels from the '#' patterns in kLooks and compare them with
 * DrawFacePicture's grid pixel by pixel.
 */
#include "app/logic/face_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vintrel {
namespace {

// How each picture should look, cell row by cell row: '#' lit, '.' dark.
struct Look {
    const wchar_t* name;
    int width;
    // The pixel column of the first cell column: 0 for the digits, 1 for the separator.
    int first_column_x;
    const char* cells[kCellRows];
};

// Widths follow the cells: a digit's 5 columns of 4 pixels plus one shade column give 21, the
// separator's single column at x 1 plus its shade gives 6.
const Look kLooks[] = {
    {L"0ZEBRA", 21, 0, {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {L"1ZEBRA", 21, 0, {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {L"2ZEBRA", 21, 0, {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"}},
    {L"3ZEBRA", 21, 0, {".###.", "#...#", "....#", ".###.", "....#", "#...#", ".###."}},
    {L"4ZEBRA", 21, 0, {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {L"5ZEBRA", 21, 0, {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {L"6ZEBRA", 21, 0, {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {L"7ZEBRA", 21, 0, {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {L"8ZEBRA", 21, 0, {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {L"9ZEBRA", 21, 0, {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {L"DEF", 6, 1, {".", "#", "#", ".", "#", "#", "."}},
};

// Prints a wide name readably in failure messages.
std::string Label(const wchar_t* name) {
    return testing::PrintToString(std::wstring(name));
}

// An unknown name yields an empty grid, so later size checks fail instead of dereferencing null.
PictureGrid Drawn(const wchar_t* name) {
    const FacePicture* picture = FindFacePicture(name);
    return picture ? DrawFacePicture(*picture) : PictureGrid{};
}

TEST(FacePictures, AreListedInDigitOrderThenTheSeparator) {
    ASSERT_EQ(FacePictures().size(), std::size(kLooks));
    for (std::size_t i = 0; i < std::size(kLooks); ++i) {
        EXPECT_EQ(FacePictures()[i].name, kLooks[i].name) << "entry " << i;
        EXPECT_EQ(FindFacePicture(kLooks[i].name), &FacePictures()[i]) << Label(kLooks[i].name);
    }
    // Lookup is by exact name: no trailing space, no partial or longer name.
    for (const wchar_t* unknown : {L"", L"ZEBRA", L"10ZEBRA", L"0ZEBRA ", L"DEFAULT"})
        EXPECT_EQ(FindFacePicture(unknown), nullptr) << Label(unknown);
}

TEST(FacePictures, HaveTheirSizesAndOnlyWhiteGreyAndTransparent) {
    for (const Look& look : kLooks) {
        const PictureGrid grid = Drawn(look.name);
        EXPECT_EQ(grid.width, look.width) << Label(look.name);
        // Every picture is 29 rows high: the last cell row puts white on rows 24 and 26, and the
        // shade of row 26 lands on row 28.
        EXPECT_EQ(grid.height, 29) << Label(look.name);
        ASSERT_EQ(grid.indexes.size(), static_cast<std::size_t>(look.width * 29));
        for (std::uint8_t index : grid.indexes)
            ASSERT_TRUE(index == kWhiteIndex || index == kGreyIndex || index == kTransparentIndex)
                << Label(look.name) << " holds palette index " << int{index};
    }
}

TEST(FacePictures, PaletteEntriesInUse) {
    EXPECT_EQ(ColourNumber(kFacePalette[kWhiteIndex]), ColourNumber({255, 255, 255}));
    EXPECT_EQ(ColourNumber(kFacePalette[kGreyIndex]), ColourNumber({128, 128, 128}));
    EXPECT_EQ(ColourNumber(kFacePalette[kTransparentIndex]), ColourNumber({0, 0, 255}));
}

// Rule: a lit cell is white on its first and third pixel row across its four columns; nothing
// else is ever white (the top-left pixel is the one exception the other way).
TEST(FacePictures, LitCellsAreWhiteOnTheirFirstAndThirdRows) {
    for (const Look& look : kLooks) {
        const PictureGrid grid = Drawn(look.name);
        ASSERT_EQ(grid.width, look.width) << Label(look.name);
        // For each '#' at cell row r and column c, pixel rows 4r and 4r+2 turn white for four
        // pixels from first_column_x + 4c; cell (1, 0) of "0ZEBRA" whitens x 0 to 3 on rows 4 and
        // 6.
        std::set<std::pair<int, int>> white;
        for (int row = 0; row < kCellRows; ++row)
            for (int column = 0; look.cells[row][column] != '\0'; ++column)
                if (look.cells[row][column] == '#')
                    for (int y : {4 * row, 4 * row + 2})
                        for (int x = look.first_column_x + 4 * column;
                             x < look.first_column_x + 4 * column + 4; ++x)
                            white.insert({x, y});
        // The top-left pixel stays transparent even where a lit cell covers it.
        white.erase({0, 0});
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x)
                EXPECT_EQ(grid.at(x, y) == kWhiteIndex, white.count({x, y}) == 1)
                    << Label(look.name) << " at (" << x << ", " << y << ")";
    }
}

bool InThreeMiddleBarShade(const wchar_t* name, int x, int y) {
    // The 3's middle bar is white on row 14 from x 4 to 15, and its shade would fall on row 16
    // from x 5; at x 16 that row is white from the cell below.
    return std::wstring(name) == L"3ZEBRA" && y == 16 && x >= 5 && x <= 15;
}

// Rule: every pixel that is not white but has white at (x - 1, y - 2) is grey, and nothing else
// is; the one gap is the shade under the 3's middle bar.
TEST(FacePictures, WhitePixelsCastAShadeRightAndTwoRowsDown) {
    for (const Look& look : kLooks) {
        const PictureGrid grid = Drawn(look.name);
        ASSERT_EQ(grid.width, look.width) << Label(look.name);
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) {
                // Grey is expected exactly where the pixel is not white and the pixel one left and
                // two up is, outside the 3's gap; the bounds keep that lookup inside the grid.
                const bool shaded = x >= 1 && y >= 2 && grid.at(x, y) != kWhiteIndex &&
                                    grid.at(x - 1, y - 2) == kWhiteIndex &&
                                    !InThreeMiddleBarShade(look.name, x, y);
                EXPECT_EQ(grid.at(x, y) == kGreyIndex, shaded)
                    << Label(look.name) << " at (" << x << ", " << y << ")";
            }
    }
}

// White rows are even and shades move two rows down, so every odd row stays transparent.
TEST(FacePictures, OddRowsAreEmpty) {
    for (const Look& look : kLooks) {
        const PictureGrid grid = Drawn(look.name);
        for (int y = 1; y < grid.height; y += 2)
            for (int x = 0; x < grid.width; ++x)
                EXPECT_EQ(grid.at(x, y), kTransparentIndex)
                    << Label(look.name) << " at (" << x << ", " << y << ")";
    }
}

TEST(FacePictures, TopLeftPixelIsTransparentEvenUnderATopBar) {
    for (const Look& look : kLooks)
        EXPECT_EQ(Drawn(look.name).at(0, 0), kTransparentIndex) << Label(look.name);
    // 5 and 7 begin with a full top bar, so the neighbours of the top-left pixel are white while
    // the corner itself is not.
    for (const wchar_t* name : {L"5ZEBRA", L"7ZEBRA"}) {
        const PictureGrid grid = Drawn(name);
        EXPECT_EQ(grid.at(1, 0), kWhiteIndex) << Label(name);
        EXPECT_EQ(grid.at(0, 2), kWhiteIndex) << Label(name);
        EXPECT_EQ(grid.at(1, 2), kWhiteIndex) << Label(name);
        EXPECT_EQ(grid.at(2, 2), kWhiteIndex) << Label(name);
    }
}

TEST(FacePictures, OnlyTheThreeLacksTheShadeUnderItsMiddleBar) {
    const PictureGrid three = Drawn(L"3ZEBRA");
    for (int x = 5; x <= 15; ++x)
        EXPECT_EQ(three.at(x, 16), kTransparentIndex) << "3ZEBRA at (" << x << ", 16)";
    // White from the 3's lower-right cell, so the gap ends at x 15.
    EXPECT_EQ(three.at(16, 16), kWhiteIndex);
    // 2 and 8 also have a bar on cell row 3, and theirs does shade row 16.
    for (const wchar_t* name : {L"2ZEBRA", L"8ZEBRA"}) {
        const PictureGrid grid = Drawn(name);
        int grey = 0;
        for (int x = 5; x <= 15; ++x)
            grey += grid.at(x, 16) == kGreyIndex;
        EXPECT_GT(grey, 0) << Label(name) << " has no shade on row 16";
    }
}

TEST(FacePictures, SeparatorIsTwoShadedDots) {
    const PictureGrid separator = Drawn(L"DEF");
    // The separator lights cell rows 1, 2, 4 and 5 of its one column at x 1 to 4, so white falls
    // on rows 4 to 10 and 16 to 22.
    const std::set<int> white_rows = {4, 6, 8, 10, 16, 18, 20, 22};
    std::set<std::pair<int, int>> grey;
    // Each white row shades x 5 two rows down; the lowest row of each dot, 10 and 22, also shades
    // x 2 to 5 on rows 12 and 24.
    for (int y : {6, 8, 10, 12, 18, 20, 22, 24})
        grey.insert({5, y});
    for (int y : {12, 24})
        for (int x = 2; x <= 5; ++x)
            grey.insert({x, y});
    for (int y = 0; y < separator.height; ++y)
        for (int x = 0; x < separator.width; ++x) {
            const std::uint8_t expected = white_rows.count(y) && x >= 1 && x <= 4 ? kWhiteIndex
                                          : grey.count({x, y})                    ? kGreyIndex
                                                               : kTransparentIndex;
            EXPECT_EQ(separator.at(x, y), expected) << "DEF at (" << x << ", " << y << ")";
        }
}

} // namespace
} // namespace vintrel
