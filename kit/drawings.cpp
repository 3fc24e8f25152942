/*
 * Draws rounded rectangles on a window at once and records each one as a closure in the window's
 * drawings list. ReplayDrawings then repeats them, in order, whenever the window repaints.
 * EraseWindow empties that list and forces a full redraw.
 */
#include "kit/drawings.h"

namespace kit {

namespace {

void PaintRoundRect(HDC dc, const RoundRectDef& def) {
    UniquePen pen(CreatePen(PS_SOLID, def.pen_width, def.pen));
    UniqueBrush fill(def.fill ? CreateSolidBrush(*def.fill) : nullptr);
    // A pen or fill the platform could not make (GDI objects exhausted) leaves the shape out.
    if (!pen || (def.fill && !fill))
        return;
    SelectionGuard pen_selected(dc, pen.get());
    // Without a fill, the hollow stock brush leaves the inside unpainted so only the outline
    // shows.
    SelectionGuard brush_selected(dc, def.fill ? static_cast<HGDIOBJ>(fill.get())
                                               : GetStockObject(HOLLOW_BRUSH));
    RoundRect(dc, def.left, def.top, def.right, def.bottom, def.corner_width, def.corner_height);
}

} // namespace

void DrawRoundRect(const std::wstring& window_name, const RoundRectDef& def) {
    Window* window = FindWindowByName(window_name);
    if (!window)
        return;
    {
        // The device context is released at the end of this block, before the drawing is stored.
        WindowDc dc(window->hwnd);
        PaintRoundRect(dc.get(), def);
    }
    // The closure copies def, so later changes to the caller's definition do not alter the replay.
    window->drawings.push_back([def](HDC dc) { PaintRoundRect(dc, def); });
}

void EraseWindow(const std::wstring& window_name) {
    Window* window = FindWindowByName(window_name);
    if (!window)
        return;
    window->drawings.clear();
    RedrawWindow(window->hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void ReplayDrawings(const Window& window, HDC dc) {
    for (const auto& drawing : window.drawings)
        drawing(dc);
}

} // namespace kit
