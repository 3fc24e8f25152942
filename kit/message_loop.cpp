#include "kit/message_loop.h"

#include "kit/window.h"

#include <exception>
#include <vector>

namespace kit {

namespace {

EventContext g_event;
UINT_PTR g_last_loop_token = kMainLoopToken;

// The dialog handling of a modal window (Tab, arrows, Enter, Escape, mnemonics) concerns the
// keyboard alone; any other message it would only dispatch. Asking for the active window costs
// a round trip to the Wine server, which the clock's every tick and repaint would pay.
bool IsKeyboardMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

void Dispatch(MSG& msg) {
    HWND active = IsKeyboardMessage(msg.message) ? GetActiveWindow() : nullptr;
    Window* window = active ? WindowOfHandle(active) : nullptr;
    if (!(window && window->kind == WindowKind::Modal && IsDialogMessageW(active, &msg))) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    FreeEndedWindows();
}

} // namespace

UINT_PTR NewLoopToken() {
    return ++g_last_loop_token;
}

void PostLoopQuit(UINT_PTR token) {
    // A thread message rather than PostQuitMessage, which keeps only the last of several.
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, token, 0);
}

void RunMessageLoop(UINT_PTR token) {
    std::vector<UINT_PTR> others;
    MSG msg;
    for (;;) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break; // only invalid arguments make it fail
        if (got == 0) {
            if (msg.wParam == token)
                break;
            others.push_back(msg.wParam);
            continue;
        }
        Dispatch(msg);
    }
    for (UINT_PTR other : others)
        PostLoopQuit(other);
}

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostLoopQuit(msg.wParam);
            return;
        }
        Dispatch(msg);
    }
}

const EventContext& CurrentEvent() {
    return g_event;
}

EventScope::EventScope(std::wstring window, std::wstring control)
    : previous_(g_event), uncaught_on_entry_(std::uncaught_exceptions()) {
    g_event = {std::move(window), std::move(control)};
}

EventScope::~EventScope() {
    if (std::uncaught_exceptions() == uncaught_on_entry_)
        g_event = previous_;
}

} // namespace kit
