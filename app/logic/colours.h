#pragma once
// Colours as red, green, blue triples and the clock's seven background colours.
#include <array>

namespace vintrel {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One number for a colour: red + green * 256 + blue * 65536 (red in the low byte).
constexpr unsigned long ColourNumber(Colour colour) {
    return static_cast<unsigned long>(colour.red + colour.green * 256 + colour.blue * 65536);
}

constexpr Colour kWhite{255, 255, 255};

// The background colours chosen by the tray's colour items, index 1 to 7.
constexpr int kBackgroundColourCount = 7;
const Colour& BackgroundColour(int index); // std::out_of_range outside 1..7

} // namespace vintrel
