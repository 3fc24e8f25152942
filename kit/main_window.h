#pragma once
// The program's main window: defined hidden, activated once (which enters the message loop for
// good), released only by quitting.
#include "kit/window.h"

namespace kit {

struct MainWindowDef {
    std::wstring name;
    std::wstring title;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    COLORREF background = RGB(255, 255, 255);
    std::wstring icon; // icon resource (or icon file) for the window class
    Handler on_start;
    Handler on_release;
    Handler on_left_button_down;
    Handler on_end_session;
    std::wstring notify_icon; // icon in the notification area; none when empty
    std::wstring notify_tip;
    Handler on_notify_click;
};

// Creates the hidden main window with a class of its own and its tooltip control, and opens
// its definition: controls defined without a parent belong to it until EndWindow.
void DefineMainWindow(const MainWindowDef& def);
// Ends the innermost open window definition (see OpenDefinition).
void EndWindow();
// Shows the window, dispatches pending messages, runs its start handler and then the message
// loop; never returns.
[[noreturn]] void ActivateMainWindow(const std::wstring& name);
// Runs every window's release handler, releases all windows and ends the process (exit code 0).
[[noreturn]] void ReleaseMainWindow();

HWND WindowHandle(const std::wstring& name);
// "Show": shows the window and dispatches the pending messages. "Hide": hides it, the input it
// has placed first with what is open over it (once hidden, the platform would give it away).
void ShowWindowByName(const std::wstring& name);
void HideWindowByName(const std::wstring& name);

// The window's outer rectangle on the screen, read from the platform.
int WindowRow(const std::wstring& name);
int WindowCol(const std::wstring& name);
int WindowWidth(const std::wstring& name);
int WindowHeight(const std::wstring& name);

} // namespace kit
