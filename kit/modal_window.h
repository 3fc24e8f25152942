#pragma once
// Modal windows: popups owned by another window of the kit, built hidden, then activated with a
// nested message loop that runs until the window has been destroyed. While one is open every
// other window of the program is disabled; windows opened on top of each other close in the
// reverse order, each handing the input back to the one beneath it. Where the kit hands the
// input on, it goes to the newest of what is open, the kit's message boxes as much as its modal
// windows (the one opened last and not yet closed); with nothing open the window that had it
// keeps it.
#include "kit/window.h"

namespace kit {

struct ModalWindowDef {
    std::wstring name;
    std::wstring caption;
    std::wstring owner; // a window of the kit: it stays above it and has no taskbar button
    int left = 0;       // outer rectangle, screen pixels
    int top = 0;
    int width = 0;
    int height = 0;
    COLORREF background = RGB(255, 255, 255);
    std::wstring font;          // for the controls that name none; empty: the kit's default font
    int font_size = 0;          // points
    bool user_may_close = true; // the user's close (Alt+F4) is allowed without asking
};

// Creates the hidden popup (system menu, no caption, no sizing border) with its class and
// tooltip control and opens its definition: controls defined without a parent belong to it
// until EndWindow.
void DefineModalWindow(const ModalWindowDef& def);
// Notes the return window (the top modal window, else the program's window that last had the
// keyboard focus, else the main window), disables every other window, enables this one, shows
// and activates it with the focus on its first control that takes the focus, and runs its
// nested message loop. Returns once the window has been destroyed.
void ActivateModalWindow(const std::wstring& name);
// "Release": enables the window and posts it a close request marked as the program's, then
// returns; the window closes when its loop takes the request, and stays enabled until then,
// beneath another modal window too. For the main window: quitting.
// A modal window that has closed already (its handler waited behind a box meanwhile): nothing.
void ReleaseWindow(const std::wstring& name);
// True while a window of that name is defined and not destroyed. Quote characters in the name
// are ignored, so "'WinTra'" tests the window WinTra.
bool IsWindowDefined(const std::wstring& name);
// The modal window that takes the input while any is open, or nullptr.
Window* TopModalWindow();

// A call that may show a message box runs inside one: from its making until the scope ends, the
// box counts among what is open, the newest as it shows. The first box made on the thread after
// the scope began is the call's, which makes it before its loop runs anything of the program.
class OpenBoxScope {
  public:
    OpenBoxScope();
    OpenBoxScope(const OpenBoxScope&) = delete;
    OpenBoxScope& operator=(const OpenBoxScope&) = delete;
    ~OpenBoxScope();

  private:
    static LRESULT CALLBACK OnWindowCreation(int code, WPARAM wparam, LPARAM lparam);

    HHOOK hook_;
    OpenBoxScope* awaited_before_; // a scope whose call showed no box before this one began
    HWND box_ = nullptr;
};

// For the window procedure.
// WM_CLOSE of a modal window: unless the close is refused (false), enables the window beneath,
// or every window once none is open, and hands the input to the newest of what is open, else to
// the return window. A window that waits behind a message box of its own stays disabled.
bool OnModalClose(Window& window, bool by_program);
// WM_ENABLE of a kit window that has been enabled: while a modal window is open only the top one
// takes input, so any other is disabled again (a message box that closes may enable its owner,
// also while a window opened in the box's loop is still above that owner). A window that the
// program is releasing stays enabled.
void OnWindowEnabled(Window& window);
// A message box of the kit has closed, and the kit gives the input back itself, since the box
// may not have: on Windows a box enables its owner again only if the box disabled it, so an
// owner that a modal window had disabled (the tray menu's commands run with the main window in
// front) stays disabled after the box, also once that modal window has closed. Under Wine a box
// enables its owner whenever the user closes it, also while another box of that owner is up,
// but not when a stray WM_QUIT ends its loop (the box goes unread). The input goes to the top
// modal window, or to every window once none is open, each unless a box of its own waits; an
// active window left disabled hands it on to the newest of what is open.
void GiveInputBackAfterBox();
// WM_SETFOCUS of a kit window: a modal window passes the focus on to its control.
void OnWindowFocus(Window& window);
// WM_ACTIVATE of a kit window that is not modal. Activated while disabled by a modal window or
// a box (as the platform activates the owner of a box that has closed, and the kit the main
// window for the tray), it takes no keys: the activation goes on to the newest of what is open;
// true when it did. The tray's menu and command keep the activation meanwhile (ActivateForTray).
bool OnWindowActivate(Window& window, bool active);
// The tray menu, and the command chosen from it, work with the main window active, disabled as
// it may be: a warning of that command is the main window's, and stays up when a modal window
// closes. Makes the window the foreground window; until EndTrayActivation the activations it
// gets stay with it, unless a window opened after this call is up (the command's dialog or
// warning), which takes them. Holds nest: a menu opened while a command's warning is up holds
// until it ends, and the command's own hold goes on beneath it.
void ActivateForTray(Window& main);
// The tray menu has closed without a command, or its command has run: ends the newest hold, and
// an activation left on a window that is disabled goes on to the newest of what is open. (Closing
// the menu activates nothing itself.)
void EndTrayActivation();
// WM_ACTIVATE of a modal window: keeps and restores the focused control. False when the
// window has no control to focus and the platform should focus the window itself. A window
// activated beneath the top modal window hands the activation on to the top one.
bool OnModalActivate(Window& window, bool active);
// WM_NCDESTROY of a modal window: ends its nested loop.
void OnModalDestroyed(Window& window);

// The mark in lParam of the close request that ReleaseWindow posts.
constexpr LPARAM kProgramCloseMark = 0x4B4954; // "KIT"

} // namespace kit
