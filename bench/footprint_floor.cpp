// The floor of the footprint benchmark: what any tray clock pays for on this platform and nothing
// more. A bare 121 x 40 pop-up window whose 1 s timer shows and hides one child, a notify-area
// icon, and a balloon tooltip on the child. It carries the clock's resources (manifest, icon), so
// both load the same common controls. A close request removes the icon and ends it.
#include "kit/handles.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr wchar_t kTitle[] = L"Footprint floor";
constexpr wchar_t kClassName[] = L"FootprintFloor";
constexpr int kWidth = 121;
constexpr int kHeight = 40;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerInterval = 1000;
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr int kChildId = 100;
constexpr COLORREF kRed = RGB(220, 0, 0);

HWND g_child = nullptr;
NOTIFYICONDATAW g_icon{};

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER: {
        bool shown = (GetWindowLongW(g_child, GWL_STYLE) & WS_VISIBLE) != 0;
        ShowWindow(g_child, shown ? SW_HIDE : SW_SHOW);
        return 0;
    }
    case WM_CLOSE:
        Shell_NotifyIconW(NIM_DELETE, &g_icon);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Creation failures end the floor at once: a benchmark of a half-built floor would mislead.
template <typename T> T Required(T made) {
    if (!made)
        ExitProcess(1);
    return made;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    kit::UniqueBrush background(CreateSolidBrush(kRed));
    // Icons loaded from resources by LoadImageW without LR_SHARED are owned here.
    kit::UniqueIcon icon(
        static_cast<HICON>(LoadImageW(instance, L"MAIN", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));

    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = FloorProcedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background.get();
    window_class.lpszClassName = kClassName;
    Required(RegisterClassExW(&window_class));

    HWND window = Required(CreateWindowExW(0, kClassName, kTitle, WS_POPUP, 100, 100, kWidth,
                                           kHeight, nullptr, nullptr, instance, nullptr));
    g_child =
        Required(CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, 58, 6, 6,
                                 29, window, reinterpret_cast<HMENU>(kChildId), instance, nullptr));

    g_icon.cbSize = sizeof(g_icon);
    g_icon.hWnd = window;
    g_icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_icon.uCallbackMessage = kTrayMessage;
    g_icon.hIcon = icon.get();
    lstrcpynW(g_icon.szTip, kTitle, ARRAYSIZE(g_icon.szTip));
    Shell_NotifyIconW(NIM_ADD, &g_icon); // without a notification area there is nothing to add

    HWND tooltip = Required(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                            WS_POPUP | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
                                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                                            nullptr, instance, nullptr));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(g_child);
    tool.lpszText = const_cast<wchar_t*>(kTitle);
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));

    Required(SetTimer(window, kTimerId, kTimerInterval, nullptr));
    ShowWindow(window, SW_SHOW);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
