#pragma once
// Push buttons painted by the kit: the platform's themed push button while visual styles are
// on, otherwise flat on a face of their own colour.
#include "kit/window.h"

namespace kit {

struct OwnerButtonDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring caption;               // centred, in the window's font
    COLORREF face = RGB(255, 255, 255); // without visual styles
    Handler action;                     // a click, or the space bar while the button has the focus
};

void DefineOwnerButton(const OwnerButtonDef& def);

} // namespace kit
