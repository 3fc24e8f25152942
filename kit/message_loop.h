#pragma once
#include <windows.h>

#include <string>

namespace kit {

// Gets, translates and dispatches messages until a quit message arrives (which it consumes).
// The active kit window gets the dialog keyboard handling (Tab between its controls).
void RunMessageLoop();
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
