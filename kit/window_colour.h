#pragma once
// A window's background colour ("BackColor").
#include <windows.h>

#include <string>

namespace kit {

// Fills the window's client area with the colour at once, makes a brush of it the one every
// later erase paints (the brush held before is deleted), records it as the window's colour and
// invalidates the whole window, so that its next repaint also repeats its stored drawings.
void SetBackColour(const std::wstring& window, COLORREF colour);

} // namespace kit
