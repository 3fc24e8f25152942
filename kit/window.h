#pragma once
// The kit's model of a window and its controls, and the table of all windows.
#include "kit/handles.h"
#include "kit/menu_colours.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

using Handler = std::function<void()>;

struct Window;
class NotifyIcon;

// Every control, timer, menu item and hot key has an identifier from one space. A new one is a
// number no living owner holds; the numbers come round again once their owners are gone.
UINT NewIdentifier();
// The owner of the identifier is gone: the number may be handed out again.
void FreeIdentifier(UINT id);

struct Control {
    Control(std::wstring control_name, Window& owner_window, SIZE size_at_definition = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The window procedure hands each message that concerns one control to that control.
    // WM_COMMAND for this control's identifier (notification code in the high word).
    virtual void OnCommand(WORD notification) {}
    // WM_TIMER for this control's identifier.
    virtual void OnTimer() {}
    // WM_NOTIFY from this control.
    virtual LRESULT OnNotify(const NMHDR& header) { return 0; }
    // WM_CTLCOLOR* for this control: the brush its background is painted with, or nullptr for
    // the platform's default handling.
    virtual HBRUSH OnControlColour(HDC dc) { return nullptr; }
    // WM_DRAWITEM for this owner-drawn control.
    virtual void OnDrawItem(const DRAWITEMSTRUCT& draw) {}
    // WM_HOTKEY registered under this control's identifier.
    virtual void OnHotKey() {}

    std::wstring name;
    Window& window;
    UINT id = NewIdentifier();
    HWND hwnd = nullptr; // the platform control, when it has one
    // Width and height given at the definition, not measured: a resize that bypasses the kit
    // leaves them. {0, 0} for a control defined without a size.
    SIZE defined_size{};
    int handlers_running = 0; // a release asked for meanwhile waits until the last one returns
};

enum class WindowKind { Main, Modal };

// What a modal window keeps between its activation and its destruction.
struct ModalState {
    bool active = false;            // activated, its nested loop running
    bool user_may_close = true;     // a close the user asks for (Alt+F4) is allowed unasked
    bool releasing = false;         // the program has asked it to close: it stays enabled
    UINT_PTR loop_token = 0;        // ends its nested loop once the window is destroyed
    HWND focused_control = nullptr; // the control that had the focus when it was deactivated
};

// A main window's icon in the notification area and the menu it pops up.
struct TrayState {
    std::unique_ptr<NotifyIcon> icon;
    UniqueMenu menu;
    // The menu's separators are drawn from these records; they are no controls.
    std::vector<std::unique_ptr<MenuItemRecord>> separators;
    Handler on_click; // left button pressed on the icon
};

struct Window {
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys the controls, then the platform window, and unregisters its class.
    ~Window();

    std::wstring name;
    WindowKind kind = WindowKind::Main;
    HWND hwnd = nullptr;
    HWND tooltip = nullptr;
    std::wstring class_name;
    COLORREF background = 0;
    UniqueBrush background_brush;
    UniqueFont font; // for the controls that name no font of their own; none: the kit's default

    // Messages of this window being handled; its record outlives the platform window until the
    // last one has returned.
    int messages_running = 0;

    ModalState modal; // modal windows only
    TrayState tray;   // main windows only

    Handler on_start;
    Handler on_release;
    Handler on_left_button_down;
    Handler on_end_session; // the session ends (log-off, shut-down); the process goes next

    std::vector<std::unique_ptr<Control>> controls;
    // Controls released inside one of their own handlers, freed once it has returned.
    std::vector<std::unique_ptr<Control>> released_controls;
    // Drawings repeated on every repaint, in the order they were added.
    std::vector<std::function<void(HDC)>> drawings;
};

// The table of windows: one slot per window in definition order; a destroyed window's slot is
// empty and is reused by a later definition.
std::vector<std::unique_ptr<Window>>& WindowSlots();

// Puts a new window into the first empty slot; a fatal kit error when the name is taken.
Window& AddWindow(std::unique_ptr<Window> window);
// Runs that handler (on_release, on_end_session) of every window that has one, in slot order,
// each in its window's event context and through `run`, which may guard each on its own.
void RunHandlerOfEveryWindow(
    Handler Window::*handler,
    const std::function<void(const Handler&)>& run = [](const Handler& handler) { handler(); });
// Destroys every window, the most recent slot first, without running any handler.
void DestroyAllWindows();
// The platform destroyed the window: its name is free at once; the record (and its class) goes
// once no message of the window is being handled any more (FreeEndedWindows).
void EndWindowRecord(Window& window);
// Frees the records of destroyed windows whose last message has returned. The message loops
// call it after every message.
void FreeEndedWindows();

// The window of that name, or nullptr.
Window* FindWindowByName(const std::wstring& name);
// The window of that name; a fatal kit error when none is defined.
Window& WindowNamed(const std::wstring& name);
Window* WindowOfHandle(HWND hwnd);
// Window definitions nest: a box shown while a window is being defined runs a message loop, in
// which another window can be defined, ended and closed. Each definition stays open until its
// own EndWindow.
// Opens the window's definition inside those that are open.
void OpenDefinition(Window& window);
// Ends the innermost open definition.
void EndDefinition();
// True while the window's own definition is open.
bool BeingDefined(const Window& window);
// The window a control defined with an empty parent name belongs to: the one whose definition
// is the innermost open one.
Window& ParentForDefinition(const std::wstring& parent_name);

Control* FindControl(Window& window, const std::wstring& control_name);
// The control of that name in that window; a fatal kit error when it does not hold one.
Control& ControlNamed(const std::wstring& window_name, const std::wstring& control_name);
Control* ControlWithId(Window& window, UINT id);
// Adds a control under its name; a fatal kit error when the window holds that name already.
Control& AddControl(std::unique_ptr<Control> control);
// Frees the control's name at once and closes it with everything it holds (its tooltip tool,
// platform window, timer, bitmap); the area it covered repaints. Asked inside one of the
// control's own handlers, the closing waits until that handler has returned.
void ReleaseControl(const std::wstring& window_name, const std::wstring& control_name);
void ReleaseControl(Control& control);
// After a handler of the control has returned: frees it if it was released meanwhile.
void FinishControlHandler(Control& control);

// A property or method that the named control's kind does not have: a fatal kit error.
[[noreturn]] void ThrowWrongControlKind(const std::wstring& window_name,
                                        const std::wstring& control_name);

template <typename ControlType>
ControlType& ControlOfKind(const std::wstring& window_name, const std::wstring& control_name) {
    Control& control = ControlNamed(window_name, control_name);
    if (auto* typed = dynamic_cast<ControlType*>(&control))
        return *typed;
    ThrowWrongControlKind(window_name, control_name);
}

} // namespace kit
