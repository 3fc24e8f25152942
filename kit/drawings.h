#pragma once
// Stored drawings: drawn on a window at once and repeated on every repaint of that window.
#include "kit/window.h"

#include <optional>

namespace kit {

struct RoundRectDef {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive, as RoundRect takes it
    int bottom = 0;
    int corner_width = 0;
    int corner_height = 0;
    COLORREF pen = RGB(0, 0, 0);
    int pen_width = 1;
    std::optional<COLORREF> fill; // none: the inside is not painted
};

// Draws the rounded rectangle at once on the window's client area and stores the drawing.
// Nothing happens when no window of that name is defined.
void DrawRoundRect(const std::wstring& window, const RoundRectDef& def);
// Empties the window's stored drawings and redraws the whole window, children included, before
// returning. Nothing happens when no window of that name is defined.
void EraseWindow(const std::wstring& window);
// Repeats the window's stored drawings, in the order they were added, on a device context of
// its client area.
void ReplayDrawings(const Window& window, HDC dc);

} // namespace kit
