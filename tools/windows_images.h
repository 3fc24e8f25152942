#pragma once
// The Windows file formats of the icon and the check marks: a .ico holding one 24-bit image with
// its transparency mask, and a 1-bit .bmp with a black and white colour table.
#include "app/logic/colours.h"
#include "tools/byte_writer.h"

#include <vector>

namespace resource_generator {

// A square icon image, row by row from the top.
struct IconImage {
    int size = 0;
    std::vector<vintrel::Colour> colours;
    std::vector<bool> opaque;
};

// A one-bit picture, row by row from the top.
struct MonochromeImage {
    int width = 0;
    int height = 0;
    std::vector<bool> white;
};

// An icon file with the single image: 24-bit colour and a 1-bit AND mask (set where
// transparent); transparent pixels are black in the colour part.
Bytes EncodeIcon(const IconImage& image);

// A bitmap file of one bit per pixel: colour 0 black, colour 1 white.
Bytes EncodeMonochromeBitmap(const MonochromeImage& image);

} // namespace resource_generator
