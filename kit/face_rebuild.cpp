#include "kit/face_rebuild.h"

#include "kit/error.h"
#include "kit/error_handler.h"
#include "kit/message_loop.h"

#include <deque>

namespace kit {

namespace {

struct PutOffCommand {
    Handler command;
    EventContext event;
};

int g_rebuilds = 0;
std::deque<PutOffCommand> g_put_off;
// A thread timer: every message loop dispatches it, the platform's menu and box loops included.
UINT_PTR g_timer = 0;

void CALLBACK RunPutOffCommand(HWND, UINT, UINT_PTR, DWORD) {
    if (g_rebuilds > 0 || ErrorBeingHandled() || g_put_off.empty())
        return; // the face is not back yet, or the program is ending
    PutOffCommand next = std::move(g_put_off.front());
    g_put_off.pop_front();
    if (g_put_off.empty()) {
        KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
    EventScope event(next.event.window, next.event.control);
    Guarded(next.command);
}

} // namespace

FaceRebuildScope::FaceRebuildScope() {
    ++g_rebuilds;
}

FaceRebuildScope::~FaceRebuildScope() {
    --g_rebuilds;
}

bool FaceBeingRebuilt() {
    return g_rebuilds > 0;
}

void AfterFaceRebuild(Handler command) {
    g_put_off.push_back({std::move(command), CurrentEvent()});
    if (!g_timer)
        g_timer = Created(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunPutOffCommand),
                          L"tmrAfterFaceRebuild", CurrentEvent().window);
}

} // namespace kit
