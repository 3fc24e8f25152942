#pragma once
// Appending fixed-width integers to a byte buffer, in either byte order.
#include <cstdint>
#include <vector>

namespace resource_generator {

using Bytes = std::vector<std::uint8_t>;

inline void AppendLittleEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void AppendBigEndian(Bytes& bytes, std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace resource_generator
