#pragma once
// The making of a kit window, the same for every kind: its record in the table of windows, a
// window class of its own, the hidden platform window, its tooltip control and its open
// definition.
#include "kit/window.h"

namespace kit {

struct KitWindowDef {
    std::wstring name;
    WindowKind kind = WindowKind::Main;
    std::wstring title;
    int left = 0; // outer rectangle, screen pixels
    int top = 0;
    int width = 0;
    int height = 0;
    COLORREF background = RGB(255, 255, 255);
    HWND owner = nullptr;
    DWORD style = WS_POPUP;
    UINT class_style = 0;
    std::wstring icon; // icon resource (or icon file) for the class; the platform's when empty
};

// Gives the record its name, kind and background, adds it to the table, registers its class,
// creates the hidden window and its tooltip control, and opens its definition: controls defined
// without a parent belong to it until EndWindow. A failure is a fatal kit error naming it.
Window& CreateKitWindow(std::unique_ptr<Window> record, const KitWindowDef& def);

} // namespace kit
