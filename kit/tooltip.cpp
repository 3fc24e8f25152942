#include "kit/tooltip.h"

#include "kit/error.h"
#include "kit/window.h"

#include <commctrl.h>

namespace kit {

namespace {
bool g_balloon = false;
// Names the window's tooltip control in an error: it is no named control of the window.
const wchar_t kTooltipControlName[] = L"Tooltip";
} // namespace

bool SetTooltipBalloon(bool balloon) {
    return std::exchange(g_balloon, balloon);
}

HWND CreateTooltipControl(const Window& owner) {
    DWORD style = WS_POPUP | TTS_ALWAYSTIP | (g_balloon ? TTS_BALLOON : 0);
    return Created(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner.hwnd, nullptr,
                                   GetModuleHandleW(nullptr), nullptr),
                   kTooltipControlName, owner.name);
}

void AddTool(HWND tooltip, HWND owner, HWND control, const std::wstring& text) {
    if (!tooltip || text.empty())
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str()); // copied by the tooltip
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND TooltipHandle(const std::wstring& window_name) {
    return WindowNamed(window_name).tooltip;
}

} // namespace kit
