/*
 * Holds the seven background colours and hands them out by the 1-based index used by the tray's
 * colour items and the settings.
 */
#include "app/logic/colours.h"

#include <stdexcept>

namespace vintrel {

namespace {
// red, green, blue, grey, light blue, violet, brown
constexpr std::array<Colour, kBackgroundColourCount> ACLRFON = {{{220, 0, 0},
                                                                 {0, 164, 0},
                                                                 {0, 0, 220},
                                                                 {96, 96, 96},
                                                                 {0, 128, 164},
                                                                 {139, 0, 139},
                                                                 {128, 64, 0}}};
} // namespace

const Colour& BackgroundColour(int index) {
    // 1 gives the first table entry and 7 the last. 0, 8 or a negative index throws instead of
    // reading outside the table.
    if (index < 1 || index > kBackgroundColourCount)
        throw std::out_of_range("Array access: background colour index " + std::to_string(index) +
                                " is out of bounds");
    return ACLRFON[index - 1];
}

} // namespace vintrel
