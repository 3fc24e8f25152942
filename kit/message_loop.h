#pragma once
#include <windows.h>

#include <string>

namespace kit {

// Every message loop of the kit runs until its own token is ended: the main loop's never is, a
// modal window's nested loop's when the window is destroyed. Loops end by token, not by a quit
// message, because a quit message would also end the platform's loops nested inside ours (a
// message box's, a menu's) and take their window with it.
constexpr UINT_PTR kMainLoopToken = 0;
UINT_PTR NewLoopToken();
// Ends the loop of the token once control is back in it; a loop nested inside runs on until it
// ends in turn.
void EndMessageLoop(UINT_PTR token);

// Gets, translates and dispatches messages until the token is ended. A keyboard message goes
// through the dialog keyboard handling (Tab between controls, arrows, Enter, Escape) when the
// active window is a modal kit window; other windows get it as it is. A quit message ends no loop
// of the kit: the program ends only through its release, the session's end or its error handler.
void RunMessageLoop(UINT_PTR token = kMainLoopToken);
// Dispatches every message pending for the thread without waiting for more.
void DoEvents();
// How many kit message loops are running, one inside the other.
int MessageLoopDepth();

// The window and control whose event is being handled.
struct EventContext {
    std::wstring window;
    std::wstring control;
};
const EventContext& CurrentEvent();

// Sets the event context for the handler's run and restores the previous one afterwards.
class EventScope {
  public:
    EventScope(std::wstring window, std::wstring control);
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
    // Keeps the context while an error unwinds, so the error report can name it.
    ~EventScope();

  private:
    EventContext previous_;
    int uncaught_on_entry_;
};

} // namespace kit
