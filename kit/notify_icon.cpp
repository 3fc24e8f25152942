#include "kit/notify_icon.h"

#include "kit/message_loop.h"
#include "kit/named_image.h"
#include "kit/owner_drawn_menu.h"
#include "kit/window.h"

namespace kit {

NotifyIcon::NotifyIcon(HWND window, const std::wstring& icon, const std::wstring& tip) {
    icon_ = LoadNamedIcon(icon, GetSystemMetrics(SM_CXSMICON)); // with none the icon stays blank
    data_.cbSize = sizeof(data_);
    data_.hWnd = window;
    data_.uID = 0;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = kTrayCallbackMessage;
    data_.hIcon = icon_.get();
    lstrcpynW(data_.szTip, tip.c_str(), ARRAYSIZE(data_.szTip));
    Add();
}

// FALSE when the notification area lost the icon already (the shell restarted): nothing is left.
NotifyIcon::~NotifyIcon() {
    Shell_NotifyIconW(NIM_DELETE, &data_);
}

// Without a notification area the icon cannot be added; nothing else depends on it.
void NotifyIcon::Add() {
    Shell_NotifyIconW(NIM_ADD, &data_);
}

namespace {

// Only the icon's left and right button presses do something.
void OnIconMouse(Window& window, WPARAM icon, LPARAM mouse) {
    if (icon != 0)
        return;
    EventScope event(window.name, L"");
    if (mouse == WM_LBUTTONDOWN && window.tray.on_click)
        window.tray.on_click();
    else if (mouse == WM_RBUTTONDOWN && window.tray.menu)
        PopupTrayMenu(window);
}

} // namespace

UINT TaskbarCreatedMessage() {
    static UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

std::optional<LRESULT> HandleNotifyIconMessage(Window& window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
    if (message == kTrayCallbackMessage) {
        OnIconMouse(window, wparam, lparam);
        return 0;
    }
    if (message == TaskbarCreatedMessage() && window.tray.icon) {
        window.tray.icon->Add(); // the shell restarted: the icon is otherwise lost
        return 0;
    }
    return std::nullopt;
}

} // namespace kit
