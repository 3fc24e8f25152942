#include "kit/window_procedure.h"

#include "kit/drawings.h"
#include "kit/error_handler.h"
#include "kit/hot_key.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/notify_icon.h"
#include "kit/owner_drawn_menu.h"
#include "kit/player.h"
#include "kit/window.h"

namespace kit {

namespace {

void Paint(Window& window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window.hwnd, &paint);
    ReplayDrawings(window, dc);
    EndPaint(window.hwnd, &paint);
}

Control* ControlWithHandle(Window& window, HWND hwnd) {
    for (auto& control : window.controls)
        if (hwnd && control->hwnd == hwnd)
            return control.get();
    return nullptr;
}

// The control a message concerns, or nullptr when it is the window's own.
Control* ControlOfMessage(Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
    case WM_TIMER:
    case WM_HOTKEY:
        return ControlWithId(window, LOWORD(wparam));
    case WM_NOTIFY: {
        // Only a child window of that identifier: a tooltip's idFrom is the tool, not an id.
        const NMHDR& header = *reinterpret_cast<NMHDR*>(lparam);
        const auto id = static_cast<UINT>(header.idFrom);
        if (GetDlgCtrlID(header.hwndFrom) != static_cast<int>(id))
            return nullptr;
        return ControlWithId(window, id);
    }
    case WM_DRAWITEM:
        return wparam ? ControlWithId(window, static_cast<UINT>(wparam)) : nullptr; // 0: a menu
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return ControlWithHandle(window, reinterpret_cast<HWND>(lparam));
    }
    return nullptr;
}

// Counts a running handler of a control or a message of a window, for the time it runs.
class RunningScope {
  public:
    explicit RunningScope(int& count) : count_(count) { ++count_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope() { --count_; }

  private:
    int& count_;
};

LRESULT RunControlHandler(Control& control, UINT message, WPARAM wparam, LPARAM lparam,
                          bool& handled) {
    EventScope event(control.window.name, control.name);
    RunningScope running(control.handlers_running);
    handled = true;
    switch (message) {
    case WM_COMMAND:
        control.OnCommand(HIWORD(wparam));
        return 0;
    case WM_TIMER:
        control.OnTimer();
        return 0;
    case WM_HOTKEY:
        control.OnHotKey();
        return 0;
    case WM_NOTIFY:
        return control.OnNotify(*reinterpret_cast<NMHDR*>(lparam));
    case WM_DRAWITEM:
        control.OnDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    default: // WM_CTLCOLOR*
        HBRUSH brush = control.OnControlColour(reinterpret_cast<HDC>(wparam));
        handled = brush != nullptr;
        return reinterpret_cast<LRESULT>(brush);
    }
}

// Runs the control's handler for the message in the control's event context. False when the
// control leaves the message to the platform. A control released inside its own handler goes
// once the handler has returned.
bool DispatchToControl(Control& control, UINT message, WPARAM wparam, LPARAM lparam,
                       LRESULT& result) {
    bool handled = false;
    result = RunControlHandler(control, message, wparam, lparam, handled);
    FinishControlHandler(control);
    return handled;
}

// The session ends (log-off, shut-down): the process goes without releasing any window. The
// platform tells all the top-level windows of the process at once, in no order to rely on (a
// dialog, a box or the main window may hear it first), so whichever window of the kit hears it
// first runs every window's session-end handler. Each is guarded on its own, so an error of one
// (reported without the stop box, which would hold up the log-off) leaves the later ones to run:
// any of them may be the one that writes what the session end must keep.
[[noreturn]] void EndSession() {
    RunHandlerOfEveryWindow(&Window::on_end_session,
                            [](const Handler& handler) { GuardedWithoutBox(handler); });
    DestroyPlayerWindows();
    ExitProcess(0);
}

LRESULT HandleMessage(Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (Control* control = ControlOfMessage(window, message, wparam, lparam)) {
        LRESULT result = 0;
        if (DispatchToControl(*control, message, wparam, lparam, result))
            return result;
        return DefWindowProcW(window.hwnd, message, wparam, lparam);
    }
    if (auto result = HandleNotifyIconMessage(window, message, wparam, lparam))
        return *result;
    if (auto result = HandleMenuItemMessage(window, message, lparam))
        return *result;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (window.on_left_button_down) {
            EventScope event(window.name, L"");
            window.on_left_button_down();
        }
        break;
    case WM_PAINT:
        if (!window.drawings.empty()) {
            Paint(window);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (window.kind == WindowKind::Main)
            ReleaseMainWindow();
        if (!OnModalClose(window, lparam == kProgramCloseMark))
            return 0;
        break; // the platform destroys the window
    case WM_SYSCOMMAND:
        // A hidden main window may be left the foreground (after a box or the tray menu has
        // closed) with nothing of it on the screen: the keyboard's close (Alt+F4) does nothing
        // to it. A close request of another program (WM_CLOSE) still releases it.
        if (window.kind == WindowKind::Main && (wparam & 0xFFF0) == SC_CLOSE &&
            !IsWindowVisible(window.hwnd))
            return 0;
        break;
    case WM_ENABLE:
        if (wparam)
            OnWindowEnabled(window);
        break;
    case WM_SETFOCUS:
        RegisterHotKeysOf(window);
        OnWindowFocus(window);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE)
            WithdrawHotKeys();
        // Handed on or focused here: the platform's own handling would focus this window.
        if (window.kind != WindowKind::Modal ? OnWindowActivate(window, LOWORD(wparam))
                                             : OnModalActivate(window, LOWORD(wparam)))
            return 0;
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wparam)
            EndSession();
        return 0;
    }
    return DefWindowProcW(window.hwnd, message, wparam, lparam);
}

} // namespace

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        auto* window =
            static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        window->hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // While the error handler shows its box, no handler of the program runs.
    if (!window || ErrorBeingHandled())
        return DefWindowProcW(hwnd, message, wparam, lparam);
    RunningScope running(window->messages_running);
    if (message == WM_NCDESTROY) {
        LRESULT result = DefWindowProcW(hwnd, message, wparam, lparam);
        if (window->kind == WindowKind::Modal)
            OnModalDestroyed(*window);
        EndWindowRecord(*window);
        return result;
    }
    try {
        return HandleMessage(*window, message, wparam, lparam);
    } catch (...) {
        HandleCurrentException();
    }
}

} // namespace kit
