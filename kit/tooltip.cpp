/*
 * Creates each window's tooltip control, using a process-wide balloon setting, and registers
 * controls as tools keyed by their window handles. Tip colours are set only after checking that
 * the handle is a tooltip control. AddTool and RemoveTool do nothing without a tooltip handle.
 */
#include "kit/tooltip.h"

#include "kit/error.h"
#include "kit/window.h"

#include <commctrl.h>

namespace kit {

namespace {

bool g_balloon = false;
// Names the window's tooltip control in an error: it is no named control of the window.
const wchar_t kTooltipControlName[] = L"Tooltip";

// A handle passes only if it names a live window whose class name equals the tooltip class,
// ignoring case. Anything else throws an argument error naming the operation.
void RequireTooltip(HWND tooltip, const wchar_t* operation) {
    wchar_t class_name[32] = {};
    if (!IsWindow(tooltip) || !GetClassNameW(tooltip, class_name, 32) ||
        CompareStringOrdinal(class_name, -1, TOOLTIPS_CLASSW, -1, TRUE) != CSTR_EQUAL)
        throw ArgumentError(operation);
}

} // namespace

bool SetTooltipBalloon(bool balloon) {
    return std::exchange(g_balloon, balloon);
}

HWND CreateTooltipControl(const Window& owner) {
    // The balloon setting is read when the control is made, so changing it later leaves existing
    // tooltips as they are.
    DWORD style = WS_POPUP | TTS_ALWAYSTIP | (g_balloon ? TTS_BALLOON : 0);
    return Created(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner.hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr),
                   kTooltipControlName, owner.name);
}

void AddTool(HWND tooltip, HWND owner, HWND control, const std::wstring& text) {
    // An empty text adds no tool, so a control without a tip has none.
    if (!tooltip || text.empty())
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle. TTF_SUBCLASS lets the tooltip watch the
    // control's mouse messages itself, with no relaying by the window.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str()); // copied by the tooltip
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void RemoveTool(HWND tooltip, HWND owner, HWND control) {
    if (!tooltip)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The owner and handle must match those given to AddTool, since together they identify the
    // tool.
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetTooltipTextColour(HWND tooltip, COLORREF colour) {
    RequireTooltip(tooltip, L"TTM_SETTIPTEXTCOLOR");
    SendMessageW(tooltip, TTM_SETTIPTEXTCOLOR, colour, 0);
}

void SetTooltipBackColour(HWND tooltip, COLORREF colour) {
    RequireTooltip(tooltip, L"TTM_SETTIPBKCOLOR");
    SendMessageW(tooltip, TTM_SETTIPBKCOLOR, colour, 0);
}

HWND TooltipHandle(const std::wstring& window_name) {
    return WindowNamed(window_name).tooltip;
}

} // namespace kit
