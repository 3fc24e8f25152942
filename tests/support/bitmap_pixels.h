#pragma once
// Reading the pixels of a bitmap or of a window's client area in tests.
#include <windows.h>

#include <functional>
#include <vector>

namespace testing_support {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours; // row by row from the top

    COLORREF at(int x, int y) const { return colours[y * width + x]; }
};

// The bitmap's pixels as COLORREF values (no alpha).
Pixels ReadBitmap(HBITMAP bitmap);
// What the painter draws on a memory device context over a bitmap of that size, compatible with
// the screen; the painter is given the context and the bitmap's rectangle.
Pixels PaintedPixels(int width, int height, const std::function<void(HDC, const RECT&)>& paint);
// The image a static bitmap control currently shows (STM_GETIMAGE).
HBITMAP ControlBitmap(HWND control);
// The window's client area as last painted (read through its device context).
Pixels ReadClient(HWND window);
// A rectangle of the screen as the display shows it.
Pixels ReadScreen(int left, int top, int width, int height);

// Writes a rectangle of the screen as a 24-bit BMP file (for the README's screenshots).
bool SaveScreen(const wchar_t* path, const RECT& area);

} // namespace testing_support
