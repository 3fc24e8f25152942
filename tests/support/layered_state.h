#pragma once
// A window's layered state as the platform holds it: style bit, colour key, opacity and the
// flags in force.
#include <windows.h>

namespace testing_support {

struct Layered {
    bool style = false;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

inline Layered LayeredState(HWND window) {
    Layered state;
    state.style = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    if (state.style)
        GetLayeredWindowAttributes(window, &state.key, &state.alpha, &state.flags);
    return state;
}

} // namespace testing_support
