#pragma once
// Fonts of windows and controls: each is owned by the window or control that asked for it.
#include "kit/handles.h"
#include "kit/window.h"

#include <string>

namespace kit {

// A font of that face and size in points (character height = points x the screen's pixels
// per inch / 72), normal weight.
UniqueFont CreatePointFont(const std::wstring& face, int points);
// The font of the controls that name none: the window's own, else the kit's default.
HFONT WindowFont(const Window& window);
// Gives a control its font without redrawing it (it is drawn when first shown).
void SetControlFont(HWND control, HFONT font);

} // namespace kit
