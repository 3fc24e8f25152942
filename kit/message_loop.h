#pragma once
#include <windows.h>

#include <string>

namespace kit {

// Every message loop ends on a quit message of its own: the main loop on one that carries 0, a
// modal window's nested loop on the one its window's destruction posts with its token.
constexpr UINT_PTR kMainLoopToken = 0;
UINT_PTR NewLoopToken();
// Posts a quit message of its own for every call, so two windows destroyed in a row end two
// loops.
void PostLoopQuit(UINT_PTR token);

// Gets, translates and dispatches messages until the quit message of the token arrives (which
// it consumes). The active kit window gets the dialog keyboard handling (Tab between its
// controls). Quit messages of other loops met meanwhile are posted again when it ends, so that
// the loop they belong to still sees them.
void RunMessageLoop(UINT_PTR token = kMainLoopToken);
// Dispatches every message pending for the thread without waiting for more. A quit message met
// here is posted again, so that the loop it belongs to still sees it.
void DoEvents();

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
