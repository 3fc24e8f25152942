#pragma once
// A window's icon in the notification area.
#include "kit/handles.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace kit {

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

} // namespace kit
