#include "kit/topmost_property.h"

#include "kit/window.h"

namespace kit {

void SetWindowTopMost(const std::wstring& window, bool topmost) {
    // Refused only for a window that is gone, which WindowNamed has ruled out. The z-order alone:
    // where the input goes is not this call's to change, and a hidden window is not activated.
    SetWindowPos(WindowNamed(window).hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

} // namespace kit
