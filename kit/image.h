#pragma once
// Image controls: a named picture drawn on the control's own background colour.
#include "kit/window.h"

namespace kit {

struct ImageDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring picture;    // "" for none yet
    COLORREF background = 0; // fixed for the control's life
    std::wstring tooltip;
    Handler on_click;
};

// The control has no extent until its first picture is drawn; it then has width x height.
void DefineImage(const ImageDef& def);

// "PICTURE": the name last set, exactly as given ("" while none was set).
const std::wstring& Picture(const std::wstring& window, const std::wstring& control);
// Records the name, then draws the picture anew and deletes the previous bitmap.
void SetPicture(const std::wstring& window, const std::wstring& control, const std::wstring& name);
// "VISIBLE" of any control with a platform window.
void SetVisible(const std::wstring& window, const std::wstring& control, bool visible);

} // namespace kit
