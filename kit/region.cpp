#include "kit/region.h"

#include "kit/window.h"

namespace kit {

void SetRoundRegion(const std::wstring& window, int corner_width, int corner_height, int width,
                    int height) {
    HRGN region = CreateRoundRectRgn(0, 0, width, height, corner_width, corner_height);
    // The system owns the region once it is set.
    if (!SetWindowRgn(WindowNamed(window).hwnd, region, TRUE))
        DeleteObject(region);
}

} // namespace kit
