#include "kit/main_window.h"

#include "kit/error.h"
#include "kit/error_handler.h"
#include "kit/message_loop.h"
#include "kit/named_image.h"
#include "kit/notify_icon.h"
#include "kit/tooltip.h"
#include "kit/window_procedure.h"

namespace kit {

namespace {

RECT OuterRect(const std::wstring& name) {
    RECT rect{};
    GetWindowRect(WindowNamed(name).hwnd, &rect);
    return rect;
}

} // namespace

std::wstring RegisterWindowClass(const std::wstring& window_name, HBRUSH background,
                                 const std::wstring& icon, UINT style) {
    std::wstring class_name = L"KitWindow_" + window_name;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = style;
    window_class.lpfnWndProc = WindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    // Class icons live as long as the process; the platform's default icon where none loads.
    window_class.hIcon = LoadNamedIcon(icon, GetSystemMetrics(SM_CXICON)).release();
    window_class.hIconSm = LoadNamedIcon(icon, GetSystemMetrics(SM_CXSMICON)).release();
    if (!window_class.hIcon)
        window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background;
    window_class.lpszClassName = class_name.c_str();
    Created(RegisterClassExW(&window_class), L"", window_name);
    return class_name;
}

void DefineMainWindow(const MainWindowDef& def) {
    auto window = std::make_unique<Window>();
    window->name = def.name;
    window->kind = WindowKind::Main;
    window->background = def.background;
    window->background_brush.reset(CreateSolidBrush(def.background));
    window->on_start = def.on_start;
    window->on_release = def.on_release;
    window->on_left_button_down = def.on_left_button_down;
    window->on_end_session = def.on_end_session;
    window->tray.on_click = def.on_notify_click;
    Window& added = AddWindow(std::move(window));

    added.class_name = RegisterWindowClass(def.name, added.background_brush.get(), def.icon,
                                           CS_DBLCLKS | CS_OWNDC);
    // The window procedure stores the handle in the window at WM_NCCREATE.
    Created(CreateWindowExW(0, added.class_name.c_str(), def.title.c_str(), WS_POPUP, def.left,
                            def.top, def.width, def.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), &added),
            L"", def.name);
    if (!def.notify_icon.empty())
        added.tray.icon = std::make_unique<NotifyIcon>(added.hwnd, def.notify_icon, def.notify_tip);
    added.tooltip = CreateTooltipControl(added);
    OpenDefinition(added);
}

void EndWindow() {
    EndDefinition();
}

[[noreturn]] void ActivateMainWindow(const std::wstring& name) {
    Window& window = WindowNamed(name);
    ShowWindow(window.hwnd, SW_SHOW);
    DoEvents();
    if (window.on_start) {
        EventScope event(window.name, L"");
        Guarded(window.on_start);
    }
    RunMessageLoop();
    ExitProcess(0);
}

[[noreturn]] void ReleaseMainWindow() {
    Guarded([] {
        for (auto& window : WindowSlots())
            if (window && window->on_release) {
                EventScope event(window->name, L"");
                window->on_release();
            }
    });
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
    if (IsWindowVisible(hwnd))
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
