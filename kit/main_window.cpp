/*
 * Defines, shows and ends the program's main window. DefineMainWindow copies the handlers into a
 * kit Window, creates it and adds its tray icon; ActivateMainWindow shows it, runs its start
 * handler and then the message loop until the process exits; ReleaseMainWindow runs every window's
 * release handler before destroying all windows. The other functions read or change a window found
 * by name.
 */
#include "kit/main_window.h"

#include "kit/error_handler.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/notify_icon.h"
#include "kit/window_creation.h"

namespace kit {

namespace {

RECT OuterRect(const std::wstring& name) {
    RECT rect{};
    // GetWindowRect gives the outer rectangle, frame included, in screen coordinates, so WindowRow
    // and WindowCol are screen positions.
    GetWindowRect(WindowNamed(name).hwnd, &rect);
    return rect;
}

} // namespace

void DefineMainWindow(const MainWindowDef& def) {
    auto window = std::make_unique<Window>();
    window->on_start = def.on_start;
    window->on_release = def.on_release;
    window->on_left_button_down = def.on_left_button_down;
    window->on_end_session = def.on_end_session;
    window->tray.on_click = def.on_notify_click;
    const KitWindowDef platform{
        .name = def.name,
        .kind = WindowKind::Main,
        .title = def.title,
        .left = def.left,
        .top = def.top,
        .width = def.width,
        .height = def.height,
        .background = def.background,
        .class_style = CS_DBLCLKS | CS_OWNDC,
        .icon = def.icon,
    };
    Window& added = CreateKitWindow(std::move(window), platform);
    if (!def.notify_icon.empty())
        added.tray.icon = std::make_unique<NotifyIcon>(added.hwnd, def.notify_icon, def.notify_tip);
}

void EndWindow() {
    EndDefinition();
}

[[noreturn]] void ActivateMainWindow(const std::wstring& name) {
    Window& window = WindowNamed(name);
    ShowWindow(window.hwnd, SW_SHOW);
    // Pending messages, such as the first paint, are handled before the start handler runs.
    DoEvents();
    if (window.on_start) {
        // EventScope makes this window the current event's source for the handler; Guarded sends
        // any error to the error handler, which ends the process.
        EventScope event(window.name, L"");
        Guarded(window.on_start);
    }
    RunMessageLoop();
    // Reached only when the message loop returns; the process ends with exit code 0.
    ExitProcess(0);
}

[[noreturn]] void ReleaseMainWindow() {
    // An error in any release handler goes to the error handler, which itself releases the windows
    // and ends the process, so DestroyAllWindows is then never reached.
    Guarded([] { RunHandlerOfEveryWindow(&Window::on_release); });
    DestroyAllWindows();
    ExitProcess(0);
}

HWND WindowHandle(const std::wstring& name) {
    return WindowNamed(name).hwnd;
}

void ShowWindowByName(const std::wstring& name) {
    ShowWindow(WindowNamed(name).hwnd, SW_SHOW);
    DoEvents();
}

void HideWindowByName(const std::wstring& name) {
    HWND hwnd = WindowNamed(name).hwnd;
    if (!IsWindowVisible(hwnd))
        return;
    // What is open over the window takes the input it has, before it hides: once hidden, the
    // platform would give the activation to another program's window, under Wine even after the
    // kit has placed it.
    if (GetActiveWindow() == hwnd)
        PlaceInput(hwnd, Activation::NotByClick, hwnd);
    ShowWindow(hwnd, SW_HIDE);
}

int WindowRow(const std::wstring& name) {
    return OuterRect(name).top;
}
int WindowCol(const std::wstring& name) {
    return OuterRect(name).left;
}
int WindowWidth(const std::wstring& name) {
    RECT rect = OuterRect(name);
    return rect.right - rect.left;
}
int WindowHeight(const std::wstring& name) {
    RECT rect = OuterRect(name);
    return rect.bottom - rect.top;
}

} // namespace kit
