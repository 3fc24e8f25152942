#pragma once
// A small PNG encoder for 4-bit indexed pictures (colour type 3, not interlaced), with the image
// data in stored (uncompressed) deflate blocks.
#include "app/logic/colours.h"
#include "app/logic/face_pictures.h"
#include "tools/byte_writer.h"

namespace resource_generator {

// The grid's indexes (0 to 15) into the palette; the transparent entry gets alpha 0 and every
// other entry alpha 255.
Bytes EncodeIndexedPng(const vintrel::PictureGrid& grid,
                       const std::array<vintrel::Colour, 16>& palette,
                       std::uint8_t transparent_index);

} // namespace resource_generator
