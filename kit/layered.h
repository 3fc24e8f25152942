#pragma once
// Layered-window transparency: a colour key or an opacity for the whole window.
#include <windows.h>

namespace kit {

// Gives the window the layered style where it lacks it, then replaces its colour key, opacity
// (the platform takes the low 8 bits) and flags (LWA_COLORKEY, LWA_ALPHA) all together. The
// platform function is looked up in user32 when first needed; where it is missing nothing
// happens. True when the platform applied the attributes. A handle that is no window is an
// argument error.
bool SetLayeredWindowAttributes(HWND window, COLORREF key, int opacity, DWORD flags);

} // namespace kit
