/*
 * Maps a transparency level to the window's 8-bit opacity.
 */
#include "app/logic/opacity.h"

namespace vintrel {

int OpacityForLevel(double level) {
    const auto whole = static_cast<long long>(220 - 20 * level);
    return static_cast<int>(whole & 0xFF);
}

} // namespace vintrel
