#pragma once
#include <windows.h>

#include <string>

namespace kit {

struct Window;

// Process-wide: tooltip controls made from now on are balloons. Returns the previous setting.
bool SetTooltipBalloon(bool balloon);
// The window's tooltip control, owned by it; shown also while the window is inactive.
HWND CreateTooltipControl(const Window& owner);
// Adds a control as a tool of its window's tooltip; the tooltip watches the control itself. A
// refused tool only shows no tip: nothing else depends on it.
void AddTool(HWND tooltip, HWND owner, HWND control, const std::wstring& text);
// Removes the control's tool from its window's tooltip; nothing when it is no tool there.
void RemoveTool(HWND tooltip, HWND owner, HWND control);
// The tooltip's text and background colours, which the platform honours while visual styles
// are off. A handle that is no tooltip control is an argument error.
void SetTooltipTextColour(HWND tooltip, COLORREF colour);
void SetTooltipBackColour(HWND tooltip, COLORREF colour);
// The handle of the named window's tooltip control.
HWND TooltipHandle(const std::wstring& window_name);

} // namespace kit
