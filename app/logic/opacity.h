#pragma once
// The clock's opacity for a transparency level, one rule for start-up, the colour command and
// the transparency dialog.

namespace vintrel {

// True when the level asks for translucency at all (levels of 0 or below are opaque).
constexpr bool IsTranslucentLevel(double level) {
    return level > 0;
}

// 220 - 20 x level, of which the platform takes the low 8 bits of the whole part: levels 1 to 9
// give 200 down to 40; only a hand-written settings file could hold more.
int OpacityForLevel(double level);

} // namespace vintrel
