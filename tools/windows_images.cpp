/*
 * Serialises images into Windows .ico and .bmp byte streams. Both encoders build the same 40-byte
 * info header through AppendInfoHeader, size their rows with RowStride and store rows bottom-up,
 * as a DIB with a positive height expects. The icon writes its 24-bit colour rows itself. Both
 * encoders use AppendBitRows for one-bit data: the icon for its AND mask and the bitmap for its
 * pixels.
 */
#include "tools/windows_images.h"

namespace resource_generator {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr std::uint32_t kFileHeaderSize = 14; // BITMAPFILEHEADER
constexpr std::uint32_t kIconDirSize = 6;     // ICONDIR
constexpr std::uint32_t kIconEntrySize = 16;  // ICONDIRENTRY
constexpr std::uint32_t kColourTableEntrySize = 4;
constexpr std::uint16_t kIconResourceType = 1;
constexpr std::uint16_t kBitsPerIconPixel = 24;
constexpr std::uint16_t kBitsPerMonochromePixel = 1;
constexpr std::uint32_t kUncompressed = 0; // BI_RGB

// Rows of a DIB are padded to whole 32-bit words.
std::uint32_t RowStride(int bits_per_row) {
    // Example: a 48-pixel 24-bit row is 1152 bits, giving 144 bytes; a 48-pixel mask row gives 8
    // bytes and a 13-pixel one 4 bytes.
    return (bits_per_row + 31) / 32 * 4;
}

void AppendInfoHeader(Bytes& bytes, int width, int height, std::uint16_t bits_per_pixel,
                      std::uint32_t image_size, std::uint32_t colours_used) {
    AppendLittleEndian(bytes, kInfoHeaderSize, 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
    AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
    AppendLittleEndian(bytes, 1, 2); // planes
    AppendLittleEndian(bytes, bits_per_pixel, 2);
    AppendLittleEndian(bytes, kUncompressed, 4);
    AppendLittleEndian(bytes, image_size, 4);
    AppendLittleEndian(bytes, 0, 4); // horizontal resolution: none given
    AppendLittleEndian(bytes, 0, 4); // vertical resolution: none given
    // The icon passes 0 here, since a 24-bit image has no colour table.
    AppendLittleEndian(bytes, colours_used, 4);
    AppendLittleEndian(bytes, colours_used, 4); // all of them important
}

// One bit a pixel, the leftmost in the highest bit, rows bottom-up.
template <typename BitOf> void AppendBitRows(Bytes& bytes, int width, int height, BitOf bit_of) {
    const std::uint32_t stride = RowStride(width);
    for (int y = height - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < width; ++x)
            if (bit_of(x, y))
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
}

} // namespace

Bytes EncodeIcon(const IconImage& image) {
    const int size = image.size;
    const std::uint32_t colour_stride = RowStride(size * kBitsPerIconPixel);
    const std::uint32_t colour_bytes = colour_stride * size;
    const std::uint32_t mask_bytes = RowStride(size) * size;
    // For the 48-pixel icon: 144 x 48 = 6912 colour bytes and 8 x 48 = 384 mask bytes, so with the
    // 40-byte header the directory entry records 7336 bytes.
    const std::uint32_t image_bytes = kInfoHeaderSize + colour_bytes + mask_bytes;

    Bytes icon;
    AppendLittleEndian(icon, 0, 2); // reserved
    AppendLittleEndian(icon, kIconResourceType, 2);
    AppendLittleEndian(icon, 1, 2); // one image
    icon.push_back(static_cast<std::uint8_t>(size));
    icon.push_back(static_cast<std::uint8_t>(size));
    icon.push_back(0);              // no colour table
    icon.push_back(0);              // reserved
    AppendLittleEndian(icon, 1, 2); // planes
    AppendLittleEndian(icon, kBitsPerIconPixel, 2);
    AppendLittleEndian(icon, image_bytes, 4);
    // The single image follows the 6-byte directory and its one 16-byte entry, at offset 22.
    AppendLittleEndian(icon, kIconDirSize + kIconEntrySize, 4);

    // The height counts the colour part and the mask together.
    AppendInfoHeader(icon, size, 2 * size, kBitsPerIconPixel, colour_bytes + mask_bytes, 0);
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(colour_stride, 0);
        for (int x = 0; x < size; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * size + x;
            if (!image.opaque[pixel])
                continue;
            const vintrel::Colour& colour = image.colours[pixel];
            // Each pixel takes three bytes, in blue, green, red order.
            row[3 * x] = static_cast<std::uint8_t>(colour.blue);
            row[3 * x + 1] = static_cast<std::uint8_t>(colour.green);
            row[3 * x + 2] = static_cast<std::uint8_t>(colour.red);
        }
        icon.insert(icon.end(), row.begin(), row.end());
    }
    // The mask rows come directly after the colour rows, each padded to its own 32-bit stride.
    AppendBitRows(icon, size, size, [&](int x, int y) {
        return !image.opaque[static_cast<std::size_t>(y) * size + x];
    });
    return icon;
}

Bytes EncodeMonochromeBitmap(const MonochromeImage& image) {
    constexpr std::uint32_t kColours = 2;
    const std::uint32_t pixel_offset =
        kFileHeaderSize + kInfoHeaderSize + kColours * kColourTableEntrySize;
    const std::uint32_t pixel_bytes = RowStride(image.width) * image.height;

    Bytes bitmap{'B', 'M'};
    // The file size field is that offset plus the padded pixel rows.
    AppendLittleEndian(bitmap, pixel_offset + pixel_bytes, 4);
    AppendLittleEndian(bitmap, 0, 4); // reserved
    AppendLittleEndian(bitmap, pixel_offset, 4);
    AppendInfoHeader(bitmap, image.width, image.height, kBitsPerMonochromePixel, pixel_bytes,
                     kColours);
    // Table entries are blue, green, red and a reserved zero byte.
    bitmap.insert(bitmap.end(), {0, 0, 0, 0});       // colour 0: black
    bitmap.insert(bitmap.end(), {255, 255, 255, 0}); // colour 1: white
    AppendBitRows(bitmap, image.width, image.height, [&](int x, int y) {
        // A white pixel sets its bit, selecting table entry 1.
        return image.white[static_cast<std::size_t>(y) * image.width + x];
    });
    return bitmap;
}

} // namespace resource_generator
