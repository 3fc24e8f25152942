#include "kit/message_loop.h"

#include "kit/window.h"

#include <exception>
#include <vector>

namespace kit {

namespace {

EventContext g_event;
UINT_PTR g_last_loop_token = kMainLoopToken;
std::vector<UINT_PTR> g_ended_tokens;
int g_loop_depth = 0;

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

// Takes the token out of the ended ones; true when it was among them.
bool TakeEnded(UINT_PTR token) {
    return std::erase(g_ended_tokens, token) > 0;
}

} // namespace

UINT_PTR NewLoopToken() {
    return ++g_last_loop_token;
}

void EndMessageLoop(UINT_PTR token) {
    g_ended_tokens.push_back(token);
    // Wakes a loop that waits in GetMessage after handling a sent message that ended it; the
    // empty thread message is dispatched to no window.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void RunMessageLoop(UINT_PTR token) {
    ++g_loop_depth;
    MSG msg;
    while (!TakeEnded(token)) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break; // only invalid arguments make it fail
        if (got != 0)
            Dispatch(msg);
    }
    --g_loop_depth;
}

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT)
            Dispatch(msg);
}

int MessageLoopDepth() {
    return g_loop_depth;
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
