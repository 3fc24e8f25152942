/*
 * Turns a grid of palette indexes into a complete PNG byte stream. EncodeIndexedPng writes the
 * signature and then the IHDR, PLTE, tRNS, IDAT and IEND chunks, each framed by AppendChunk. The
 * pixel data passes through two stages: Scanlines packs the indexes two to a byte behind a filter
 * byte per row, and ZlibStored wraps the result in a zlib stream of uncompressed blocks, so no
 * compressor is needed.
 */
#include "tools/png_encoder.h"

#include <algorithm>
#include <string_view>

namespace resource_generator {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 4;
constexpr std::uint8_t kIndexedColourType = 3;
constexpr std::uint8_t kDeflateCompression = 0;
constexpr std::uint8_t kStandardFilterMethod = 0;
constexpr std::uint8_t kNotInterlaced = 0;
constexpr std::uint8_t kNoFilter = 0;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kClear = 0;

// zlib header: deflate with a 32K window, no preset dictionary, check bits for "fastest".
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::size_t kMaxStoredBlock = 65535;
constexpr std::uint8_t kStoredBlock = 0;
constexpr std::uint8_t kFinalBlock = 1;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    constexpr std::uint32_t kPolynomial = 0xEDB88320;
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (kPolynomial & (0u - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (std::uint8_t byte : data) {
        // Reducing at every byte keeps both sums far below 2^32. Example: bytes 1 and 2 give low 2
        // then 4 and high 2 then 6, so the result is 0x00060004.
        low = (low + byte) % kModulus;
        high = (high + low) % kModulus;
    }
    return (high << 16) | low;
}

// Length, type, data and the CRC over type and data.
void AppendChunk(Bytes& png, std::string_view type, const Bytes& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()), 4);
    const std::size_t type_start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    AppendBigEndian(png, Crc32(png.data() + type_start, png.size() - type_start), 4);
}

// Each row: the filter byte, then two pixels a byte, the left one in the high nibble.
Bytes Scanlines(const vintrel::PictureGrid& grid) {
    Bytes lines;
    for (int y = 0; y < grid.height; ++y) {
        lines.push_back(kNoFilter);
        for (int x = 0; x < grid.width; x += 2) {
            const std::uint8_t left = grid.at(x, y);
            // An odd width leaves the last byte with only a left pixel, and its low nibble is
            // filled with 0; for example, width 3 gives a filter byte and two data bytes per row.
            // Indexes above 15 would spill into the neighbouring nibble.
            const std::uint8_t right = x + 1 < grid.width ? grid.at(x + 1, y) : 0;
            lines.push_back(static_cast<std::uint8_t>(left << 4 | right));
        }
    }
    return lines;
}

Bytes ZlibStored(const Bytes& data) {
    Bytes stream(kZlibHeader.begin(), kZlibHeader.end());
    std::size_t offset = 0;
    // The do-while emits at least one block, so empty data still yields a final stored block of
    // length 0. Example: 70000 bytes become a 65535-byte block and a final 4465-byte block.
    do {
        const std::size_t length = std::min(kMaxStoredBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        // Bit 0 is the final-block flag and bits 1 and 2 hold the block type, here 0 for stored.
        stream.push_back(static_cast<std::uint8_t>(kStoredBlock << 1 | (last ? kFinalBlock : 0)));
        AppendLittleEndian(stream, static_cast<std::uint32_t>(length), 2);
        AppendLittleEndian(stream, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
        stream.insert(stream.end(), data.begin() + offset, data.begin() + offset + length);
        offset += length;
    } while (offset < data.size());
    AppendBigEndian(stream, Adler32(data), 4);
    return stream;
}

} // namespace

Bytes EncodeIndexedPng(const vintrel::PictureGrid& grid,
                       const std::array<vintrel::Colour, 16>& palette,
                       std::uint8_t transparent_index) {
    Bytes png(kPngSignature.begin(), kPngSignature.end());

    Bytes header;
    AppendBigEndian(header, static_cast<std::uint32_t>(grid.width), 4);
    AppendBigEndian(header, static_cast<std::uint32_t>(grid.height), 4);
    header.insert(header.end(), {kBitDepth, kIndexedColourType, kDeflateCompression,
                                 kStandardFilterMethod, kNotInterlaced});
    AppendChunk(png, "IHDR", header);

    Bytes colours;
    Bytes alphas;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        for (int channel : {palette[index].red, palette[index].green, palette[index].blue})
            colours.push_back(static_cast<std::uint8_t>(channel));
        alphas.push_back(index == transparent_index ? kClear : kOpaque);
    }
    // PNG requires PLTE before tRNS and both before IDAT, so this order must be kept.
    AppendChunk(png, "PLTE", colours);
    AppendChunk(png, "tRNS", alphas);
    AppendChunk(png, "IDAT", ZlibStored(Scanlines(grid)));
    AppendChunk(png, "IEND", {});
    return png;
}

} // namespace resource_generator
