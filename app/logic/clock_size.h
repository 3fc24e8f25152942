#pragma once

namespace vintrel {

// The clock window's outer size in pixels.
constexpr int kClockWidth = 121;
constexpr int kClockHeight = 40;

} // namespace vintrel
