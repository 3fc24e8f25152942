#pragma once
// Modal windows: popups owned by another window of the kit, built hidden, then activated with a
// nested message loop that runs until the window has been destroyed. While one is open every
// other kit window is disabled (message boxes stay enabled: each disables its own owner); windows
// opened on top of each other close in the reverse order.
//
// Where the input goes is one rule, PlaceInput, which every activation of a kit window asks, and
// every place where the kit hands the input on: to the newest of what is open (the modal windows
// and the message boxes of the program, the one opened last and not yet closed); with nothing
// open, to the main window while it shows. A window the user activates by clicking it, enabled,
// keeps it. The tray's own activation of the main window (ActivateForTray) is the one move that
// does not ask: it begins a hold under which the rule gives the input to the main window.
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
// Disables every other window, enables this one, notes it as the newest of what is open, shows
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
// The newest modal window that is open, or nullptr: the one window that takes input while any is
// open, unless it waits behind a box of its own (a box newer than it may have the input meanwhile;
// a window being released stays enabled beneath it until it has closed).
Window* TopModalWindow();

// How a window was activated: by a click of the user's, or otherwise (by the platform after a
// menu or a box has closed or a window hid, or by the kit).
enum class Activation { ByClick, NotByClick };
// The rule for the input. The window of the program just activated (or the active one, nullptr
// when none of the program's is, where the kit has moved the activation itself) keeps it only if
// it is where the input belongs, or if the user clicked it and it is enabled; else the input goes
// on to where it belongs: while the tray holds the activation (ActivateForTray) and nothing
// opened since is up, the main window, hidden as it may be unless it hid during the hold; else the
// newest of what is open; with nothing open, the main window as long as it shows. With the main
// window hidden and nothing open it stays where it is, and so does an activation that another
// program has (activated nullptr). A window about to hide (hiding) counts as hidden. True when the
// input was handed on.
bool PlaceInput(HWND activated, Activation how, HWND hiding = nullptr);

// A call that may show a message box runs inside one: the first box made on the thread after the
// scope began is the call's (it makes it before its loop runs anything of the program), and it
// counts among what is open, the newest, while it shows. Where the call showed a box, the scope's
// end enables what takes input (a box enables its owner on Windows only if the box disabled it,
// under Wine whenever the user closes it, also while another box of that owner is up) and places
// the input; where it showed none, the end changes nothing.
class OpenBoxScope {
  public:
    OpenBoxScope();
    OpenBoxScope(const OpenBoxScope&) = delete;
    OpenBoxScope& operator=(const OpenBoxScope&) = delete;
    ~OpenBoxScope();

  private:
    static LRESULT CALLBACK OnWindowCreation(int code, WPARAM wparam, LPARAM lparam);

    HHOOK hook_;
    OpenBoxScope* awaited_before_; // a scope still awaiting its box when this one began
    HWND box_ = nullptr;
};

// For the window procedure.
// WM_CLOSE of a modal window: unless the close is refused (false), enables the window beneath,
// or every window once none is open, and places the input. A window that waits behind a message
// box of its own stays disabled; a window closed from beneath another modal window enables
// nothing.
bool OnModalClose(Window& window, bool by_program);
// WM_ENABLE of a kit window that has been enabled: while a modal window is open only the top one
// takes input, so any other is disabled again (a message box that closes may enable its owner,
// also while a window opened in the box's loop is still above that owner). A window that the
// program is releasing stays enabled.
void OnWindowEnabled(Window& window);
// WM_SETFOCUS of a kit window: a modal window passes the focus on to its control.
void OnWindowFocus(Window& window);
// WM_ACTIVATE of a kit window that is not modal (state: WA_ACTIVE, WA_CLICKACTIVE or
// WA_INACTIVE): places the input; true when it was handed on.
bool OnWindowActivate(Window& window, WORD state);
// The tray menu, and the command chosen from it, work with the main window active, disabled or
// hidden as it may be: a warning of that command is the main window's, and stays up when a modal
// window closes. Makes the window the foreground window (hidden as it may be: the menu closes on a
// click elsewhere only so); until EndTrayActivation the activations it gets stay with it, unless
// a window opened after this call is up (the command's dialog or warning), which takes them, or
// the window hid meanwhile (the hide command). Holds nest: a menu opened while a command's warning
// is up holds until it ends, and the command's own hold goes on beneath it.
void ActivateForTray(Window& main);
// The tray menu has closed without a command, or its command has run: ends the newest hold and
// places the input. (Closing the menu activates nothing itself.)
void EndTrayActivation();
// WM_ACTIVATE of a modal window: places the input, and where the window keeps it, restores its
// focused control. On WA_INACTIVE it keeps the control that has the focus and returns false. False
// also when the input stays and the window has no control to focus, so that the platform focuses
// the window itself.
bool OnModalActivate(Window& window, WORD state);
// WM_NCDESTROY of a modal window: ends its nested loop.
void OnModalDestroyed(Window& window);

// The mark in lParam of the close request that ReleaseWindow posts.
constexpr LPARAM kProgramCloseMark = 0x4B4954; // "KIT"

} // namespace kit
