#include "kit/fonts.h"

namespace kit {

UniqueFont CreatePointFont(const std::wstring& face, int points) {
    int pixels_per_inch = 0;
    {
        WindowDc screen(nullptr);
        pixels_per_inch = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    LOGFONTW font{};
    font.lfHeight = -MulDiv(points, pixels_per_inch, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    // The platform maps any face to some font; a refusal leaves the control's default font.
    return UniqueFont(CreateFontIndirectW(&font));
}

HFONT WindowFont(const Window& window) {
    if (window.font)
        return window.font.get();
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void SetControlFont(HWND control, HFONT font) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace kit
