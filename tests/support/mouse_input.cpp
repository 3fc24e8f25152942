#include "tests/support/mouse_input.h"

namespace testing_support {

void SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

bool ClickToActivate(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMouse(MOUSEEVENTF_MOVE);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    const HWND top_level = GetAncestor(window, GA_ROOT);
    const ULONGLONG until = GetTickCount64() + 2000;
    MSG msg;
    while (GetActiveWindow() != top_level && GetTickCount64() < until)
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        else
            Sleep(10);
    return GetActiveWindow() == top_level;
}

} // namespace testing_support
