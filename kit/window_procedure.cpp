#include "kit/window_procedure.h"

#include "kit/error_handler.h"
#include "kit/main_window.h"
#include "kit/menu_colours.h"
#include "kit/message_loop.h"
#include "kit/notify_icon.h"
#include "kit/tray_menu.h"
#include "kit/window.h"

namespace kit {

namespace {

void Paint(Window& window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window.hwnd, &paint);
    for (auto& drawing : window.drawings)
        drawing(dc);
    EndPaint(window.hwnd, &paint);
}

// Only the icon's left and right button presses do something.
void OnTrayCallback(Window& window, WPARAM icon, LPARAM mouse) {
    if (icon != 0)
        return;
    EventScope event(window.name, L"");
    if (mouse == WM_LBUTTONDOWN && window.on_notify_click)
        window.on_notify_click();
    else if (mouse == WM_RBUTTONDOWN && window.tray_menu)
        PopupTrayMenu(window);
}

LRESULT HandleMessage(Window& window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kTrayCallbackMessage) {
        OnTrayCallback(window, wparam, lparam);
        return 0;
    }
    if (message == TaskbarCreatedMessage() && window.notify_icon) {
        window.notify_icon->Add(); // the shell restarted: the icon is otherwise lost
        return 0;
    }
    switch (message) {
    case WM_MEASUREITEM: {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        if (measure.CtlType != ODT_MENU || !measure.itemData)
            break;
        SIZE size =
            MeasureMenuItem(window.hwnd, *reinterpret_cast<MenuItemRecord*>(measure.itemData));
        measure.itemWidth = size.cx;
        measure.itemHeight = size.cy;
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto& draw = *reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        if (draw.CtlType != ODT_MENU || !draw.itemData)
            break;
        PaintMenuItem(draw.hDC, draw.rcItem, *reinterpret_cast<MenuItemRecord*>(draw.itemData),
                      draw.itemState & ODS_SELECTED, draw.itemState & (ODS_GRAYED | ODS_DISABLED));
        return TRUE;
    }
    case WM_COMMAND:
        if (Control* control = ControlWithId(window, LOWORD(wparam))) {
            EventScope event(window.name, control->name);
            control->OnCommand(HIWORD(wparam));
            return 0;
        }
        break;
    case WM_TIMER:
        if (Control* control = ControlWithId(window, static_cast<UINT>(wparam))) {
            EventScope event(window.name, control->name);
            control->OnTimer();
            return 0;
        }
        break;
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
        break;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wparam) { // the session ends: the process goes without releasing any window
            if (window.on_end_session) {
                EventScope event(window.name, L"");
                window.on_end_session();
            }
            ExitProcess(0);
        }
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
    if (!window)
        return DefWindowProcW(hwnd, message, wparam, lparam);
    try {
        return HandleMessage(*window, message, wparam, lparam);
    } catch (...) {
        HandleCurrentException();
    }
}

} // namespace kit
