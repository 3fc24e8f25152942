#pragma once

namespace vintrel {

// The clock window's outer size in pixels.
constexpr int kClockWidth = 121;
constexpr int kClockHeight = 40;
// The width and height of the ellipse that rounds each corner of the clock, of its border and
// of the windows opened over it.
constexpr int kCornerSize = 5;

} // namespace vintrel
