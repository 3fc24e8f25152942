#pragma once
#include <string>

namespace kit {

// Gives the window a rounded-rectangle region from (0, 0) to (width, height) with corner
// ellipses of corner_width x corner_height, and redraws it.
void SetRoundRegion(const std::wstring& window, int corner_width, int corner_height, int width,
                    int height);

} // namespace kit
