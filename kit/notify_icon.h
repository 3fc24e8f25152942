#pragma once
// A window's icon in the notification area.
#include "kit/handles.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

namespace kit {

struct Window;

// The message the shell sends the window for the icon's mouse events.
constexpr UINT kTrayCallbackMessage = WM_USER + 1043;

class NotifyIcon {
  public:
    // Adds the icon at once: the icon resource (or icon file) at the small-icon size, the tip.
    NotifyIcon(HWND window, const std::wstring& icon, const std::wstring& tip);
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;
    ~NotifyIcon(); // deletes the icon from the notification area

    // Adds the icon again, for a notification area that was re-created.
    void Add();

  private:
    UniqueIcon icon_;
    NOTIFYICONDATAW data_{};
};

// "TaskbarCreated": broadcast when the shell re-creates the notification area.
UINT TaskbarCreatedMessage();

// The window's share of its icon's messages: the mouse on the icon and a re-created
// notification area. Nothing for any other message.
std::optional<LRESULT> HandleNotifyIconMessage(Window& window, UINT message, WPARAM wparam,
                                               LPARAM lparam);

} // namespace kit
