/*
 * Describes the eleven face pictures as seven-row cell patterns and turns any one of them into a
 * grid of palette indexes. DrawFacePicture runs its passes in a fixed order: white stripes first,
 * then the grey shades read from those finished stripes, then the optional cleared run, which must
 * come last to remove shade already cast. FindFacePicture looks pictures up by name, and
 * FacePictures hands out the whole table.
 */
#include "app/logic/face_pictures.h"

#include <algorithm>

namespace vintrel {

namespace {

// The separator's single cell column starts one pixel in, so its dots cover x 1 to 4 of its
// 6-pixel width.
constexpr int kSeparatorFirstColumnX = 1;
// Every lit cell is white on its first and third pixel row.
constexpr std::array<int, 2> kPaintedRowsOfCell = {0, 2};
// A white pixel shades the pixel this far to the right and down.
constexpr int kShadeDx = 1;
constexpr int kShadeDy = 2;
// The lower painted row of the 3's middle bar casts no shade.
constexpr PixelRun kThreeMiddleBarShade = {16, 5, 15};

// Digits start their cells at x 0: five 4-pixel columns fill x 0..19 of the 21-pixel width,
// leaving x 20 for the shade of the rightmost column.
constexpr FacePicture Digit(std::wstring_view name, CellPattern cells,
                            std::optional<PixelRun> unshaded = std::nullopt) {
    return {name, kDigitPictureWidth, 0, cells, unshaded};
}

const std::array<FacePicture, kFacePictureCount> kFacePictures = {{
    Digit(L"0ZEBRA", {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}),
    Digit(L"1ZEBRA", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}),
    Digit(L"2ZEBRA", {".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"}),
    Digit(L"3ZEBRA", {".###.", "#...#", "....#", ".###.", "....#", "#...#", ".###."},
          kThreeMiddleBarShade),
    Digit(L"4ZEBRA", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}),
    Digit(L"5ZEBRA", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}),
    Digit(L"6ZEBRA", {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}),
    Digit(L"7ZEBRA", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}),
    Digit(L"8ZEBRA", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}),
    Digit(L"9ZEBRA", {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}),
    {kSeparatorPicture,
     kSeparatorPictureWidth,
     kSeparatorFirstColumnX,
     {".", "#", "#", ".", "#", "#", "."},
     std::nullopt},
}};

constexpr char kLitCell = '#';

void PaintLitCells(const FacePicture& picture, PictureGrid& grid) {
    for (int row = 0; row < kCellRows; ++row) {
        const std::string_view cells = picture.cells[row];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            if (cells[column] != kLitCell)
                continue;
            // A lit cell in column c covers x c·4 to c·4+3. For example, a cell in column 1 covers
            // x 4..7.
            const int left = picture.first_column_x + column * kCellSize;
            for (int painted_row : kPaintedRowsOfCell) {
                // Cell row r paints pixel rows 4r and 4r+2. The lowest row, 6, paints rows 24 and
                // 26, and its shade lands on row 28, the last of the 29.
                const int y = row * kCellSize + painted_row;
                std::fill_n(grid.indexes.begin() + y * grid.width + left, kCellSize, kWhiteIndex);
            }
        }
    }
}

void CastShades(PictureGrid& grid) {
    // The scan starts at x 1 and y 2, so the source pixel up and left is always inside the grid.
    // Greying a pixel never makes it white, so the order of the scan does not change the result.
    for (int y = kShadeDy; y < grid.height; ++y)
        for (int x = kShadeDx; x < grid.width; ++x) {
            std::uint8_t& pixel = grid.indexes[y * grid.width + x];
            if (pixel != kWhiteIndex && grid.at(x - kShadeDx, y - kShadeDy) == kWhiteIndex)
                pixel = kGreyIndex;
        }
}

void ClearRun(const PixelRun& run, PictureGrid& grid) {
    // The run's end is inclusive, hence last_x + 1. The 3's run empties x 5..15 of row 16, the
    // shade cast by its middle bar's lower stripe (row 14, x 4..15). x 16 is already white from
    // the next cell row.
    std::fill(grid.indexes.begin() + run.y * grid.width + run.first_x,
              grid.indexes.begin() + run.y * grid.width + run.last_x + 1, kTransparentIndex);
}

} // namespace

const std::array<FacePicture, kFacePictureCount>& FacePictures() {
    return kFacePictures;
}

const FacePicture* FindFacePicture(std::wstring_view name) {
    auto found = std::find_if(kFacePictures.begin(), kFacePictures.end(),
                              [name](const FacePicture& picture) { return picture.name == name; });
    // A linear search over the eleven entries, comparing names exactly.
    return found == kFacePictures.end() ? nullptr : &*found;
}

PictureGrid DrawFacePicture(const FacePicture& picture) {
    // The grid starts fully transparent, with width × 29 entries.
    PictureGrid grid{
        picture.width, kFacePictureHeight,
        std::vector<std::uint8_t>(picture.width * kFacePictureHeight, kTransparentIndex)};
    PaintLitCells(picture, grid);
    // This is cleared before CastShades, so the pixel casts no shade. In 5ZEBRA and 7ZEBRA, whose
    // top-left cell is lit, it takes one pixel off the first stripe.
    grid.indexes[0] = kTransparentIndex; // the top-left pixel is the transparency key
    CastShades(grid);
    if (picture.unshaded)
        ClearRun(*picture.unshaded, grid);
    return grid;
}

} // namespace vintrel
