#include "kit/window_colour.h"

#include "kit/window.h"

namespace kit {

void SetBackColour(const std::wstring& window_name, COLORREF colour) {
    Window& window = WindowNamed(window_name);
    UniqueBrush brush(CreateSolidBrush(colour));
    if (!brush)
        return; // GDI objects exhausted: the window keeps the colour it has
    {
        WindowDc dc(window.hwnd);
        RECT client{};
        GetClientRect(window.hwnd, &client);
        FillRect(dc.get(), &client, brush.get());
    }
    // Each kit window has a class of its own, so the class brush is this window's alone.
    SetClassLongPtrW(window.hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush.get()));
    window.background_brush = std::move(brush); // the class no longer uses the old one
    window.background = colour;
    RedrawWindow(window.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

} // namespace kit
