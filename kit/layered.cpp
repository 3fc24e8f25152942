/*
 * Applies colour-key or opacity transparency to a window through a SetLayeredWindowAttributes
 * pointer found at run time, so the program still runs where user32 lacks it.
 */
#include "kit/layered.h"

#include "kit/error.h"

namespace kit {

namespace {

using LayeredAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// SetLayeredWindowAttributes of the platform, or nullptr on one without layered windows.
LayeredAttributesFunction LayeredAttributesOfPlatform() {
    // A function-local static: the lookup runs once, on the first call, and a missing export stays
    // cached as nullptr.
    static const LayeredAttributesFunction function = [] {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<LayeredAttributesFunction>(reinterpret_cast<void*>(
                            GetProcAddress(user32, "SetLayeredWindowAttributes")))
                      : nullptr;
    }();
    return function;
}

} // namespace

bool SetLayeredWindowAttributes(HWND window, COLORREF key, int opacity, DWORD flags) {
    if (!IsWindow(window))
        throw ArgumentError(L"SETLAYEREDWINDOWATTRIBUTES");
    LayeredAttributesFunction apply = LayeredAttributesOfPlatform();
    if (!apply)
        return false;
    const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    if (!(style & WS_EX_LAYERED))
        SetWindowLongW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    // Only the low 8 bits of opacity reach the platform: 300 becomes 44, -1 becomes 255.
    return apply(window, key, static_cast<BYTE>(opacity & 0xFF), flags) != FALSE;
}

} // namespace kit
