#pragma once
// The eleven pictures of the clock face: striped dot-matrix digits "0ZEBRA" to "9ZEBRA" and the
// separator "DEF", drawn from cell patterns into grids of palette indexes. The resource
// generator encodes these grids as the executable's PNG pictures; the window code and the tests
// use them to know which pixels of a picture are white, grey or transparent.
#include "app/logic/colours.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vintrel {

// The 16-entry palette of the face pictures; only three of its entries occur in them.
constexpr std::array<Colour, 16> kFacePalette = {{{0, 0, 0},
                                                  {128, 0, 0},
                                                  {0, 128, 0},
                                                  {128, 128, 0},
                                                  {0, 0, 128},
                                                  {128, 0, 128},
                                                  {0, 128, 128},
                                                  {128, 128, 128},
                                                  {192, 192, 192},
                                                  {255, 0, 0},
                                                  {0, 255, 0},
                                                  {255, 255, 0},
                                                  {0, 0, 255},
                                                  {255, 0, 255},
                                                  {0, 255, 255},
                                                  {255, 255, 255}}};
constexpr std::uint8_t kGreyIndex = 7;         // shade
constexpr std::uint8_t kTransparentIndex = 12; // alpha 0 in the PNG pictures
constexpr std::uint8_t kWhiteIndex = 15;       // strokes

constexpr int kDigitPictureWidth = 21;
constexpr int kSeparatorPictureWidth = 6;
constexpr int kFacePictureHeight = 29;
constexpr int kFacePictureCount = 11;
// The separator's picture; a digit's is the digit followed by "ZEBRA".
inline constexpr wchar_t kSeparatorPicture[] = L"DEF";

constexpr int kCellSize = 4; // a cell is 4 x 4 pixels
constexpr int kCellRows = 7;

// Cell rows from the top, '#' for a lit cell and '.' for a dark one.
using CellPattern = std::array<std::string_view, kCellRows>;

// Pixels x first_x..last_x of row y.
struct PixelRun {
    int y = 0;
    int first_x = 0;
    int last_x = 0;
};

struct FacePicture {
    std::wstring_view name; // resource name: the digit followed by "ZEBRA", or "DEF"
    int width = 0;          // the height is kFacePictureHeight
    int first_column_x = 0; // x of the left edge of cell column 0
    CellPattern cells;
    std::optional<PixelRun> unshaded; // shade pixels left transparent ("3ZEBRA" only)
};

// A picture as palette indexes, row by row from the top.
struct PictureGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indexes;

    std::uint8_t at(int x, int y) const { return indexes[y * width + x]; }
};

// "0ZEBRA" to "9ZEBRA" in digit order, then "DEF".
const std::array<FacePicture, kFacePictureCount>& FacePictures();

// The picture of that name (compared exactly), or nullptr.
const FacePicture* FindFacePicture(std::wstring_view name);

// The picture drawn from its cells: the first and third pixel row of every lit cell white, a
// grey shade one pixel right and two rows down of every white pixel where that pixel is not
// white itself, everything else transparent. The top-left pixel is always transparent.
PictureGrid DrawFacePicture(const FacePicture& picture);

} // namespace vintrel
