#include "kit/message_loop.h"

#include "kit/window.h"

#include <exception>

namespace kit {

namespace {

EventContext g_event;

void Dispatch(MSG& msg) {
    HWND active = GetActiveWindow();
    Window* window = active ? WindowOfHandle(active) : nullptr;
    if (window && window->kind == WindowKind::Modal && IsDialogMessageW(active, &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

} // namespace

void RunMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        Dispatch(msg);
}

void DoEvents() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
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
