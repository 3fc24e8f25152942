#include "kit/put_off_commands.h"

#include "kit/error.h"
#include "kit/error_handler.h"
#include "kit/message_loop.h"

#include <deque>
#include <utility>
#include <vector>

namespace kit {

namespace {

struct PutOffCommand {
    Handler command;
    EventContext event;
};

int g_rebuilds = 0;
// The depth of the kit's message loop in which the tray menu's loop runs; -1 while no tray menu
// is up. The menu's loop is the platform's, so the depth stays the same inside it.
int g_tray_menu_depth = -1;
std::deque<PutOffCommand> g_put_off;
// For each put-off command now running, the depth of the message loop it started in. The next
// one waits until the last of them has opened a window with a loop of its own or returned: a
// command may dispatch messages before its window is defined, and the timer among them must not
// run a later command first.
std::vector<int> g_running_depths;
// A thread timer: every message loop dispatches it, the platform's menu and box loops included.
UINT_PTR g_timer = 0;

bool InsideTrayMenuLoop() {
    return g_tray_menu_depth == MessageLoopDepth();
}

// The menu goes once its loop has the control back, which the put-off command waits for.
// EndMenu does nothing where no menu is up.
void EndTrayMenuHere() {
    if (InsideTrayMenuLoop())
        EndMenu();
}

void CALLBACK RunPutOffCommand(HWND, UINT, UINT_PTR, DWORD) {
    if (ErrorBeingHandled() || g_put_off.empty())
        return; // the program is ending
    if (!WindowsMayOpen()) {
        EndTrayMenuHere();
        return;
    }
    if (!g_running_depths.empty() && g_running_depths.back() >= MessageLoopDepth())
        return; // the command before is still on its way to its window
    PutOffCommand next = std::move(g_put_off.front());
    g_put_off.pop_front();
    if (g_put_off.empty()) {
        KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
    EventScope event(next.event.window, next.event.control);
    g_running_depths.push_back(MessageLoopDepth());
    Guarded(next.command); // an error ends the process
    g_running_depths.pop_back();
}

} // namespace

FaceRebuildScope::FaceRebuildScope() {
    ++g_rebuilds;
}

FaceRebuildScope::~FaceRebuildScope() {
    --g_rebuilds;
}

TrayMenuLoopScope::TrayMenuLoopScope()
    : depth_before_(std::exchange(g_tray_menu_depth, MessageLoopDepth())) {}

TrayMenuLoopScope::~TrayMenuLoopScope() {
    g_tray_menu_depth = depth_before_;
}

bool WindowsMayOpen() {
    return g_rebuilds == 0 && !InsideTrayMenuLoop();
}

void WhenWindowsMayOpen(Handler command) {
    g_put_off.push_back({std::move(command), CurrentEvent()});
    EndTrayMenuHere();
    if (!g_timer)
        g_timer = Created(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunPutOffCommand),
                          L"tmrPutOffCommands", CurrentEvent().window);
}

} // namespace kit
