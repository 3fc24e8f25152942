/*
 * Produces mouse input through SendInput, so clicks pass through the system's input queue instead
 * of going straight to a window procedure. ClickToActivate clicks the middle of the window, then
 * pumps the thread's messages until activation is seen.
 */
#include "tests/support/mouse_input.h"

namespace testing_support {

void SendMouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
}

void ClickAt(POINT at) {
    SetCursorPos(at.x, at.y);
    SendMouse(MOUSEEVENTF_MOVE);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

POINT Middle(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool ClickToActivate(HWND window) {
    ClickAt(Middle(window));
    const HWND top_level = GetAncestor(window, GA_ROOT);
    const ULONGLONG until = GetTickCount64() + 2000;
    MSG msg;
    // The click is only queued; dispatching lets this thread handle it, with 10 ms sleeps between
    // polls until the two-second deadline.
    while (GetActiveWindow() != top_level && GetTickCount64() < until)
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        else
            Sleep(10);
    return GetActiveWindow() == top_level;
}

} // namespace testing_support
