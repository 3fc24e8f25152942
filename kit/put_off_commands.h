#pragma once
// Some moments must not open a menu or a modal window:
// - while a window's face is being rebuilt (its controls released and made anew, its timer
//   stopped), the messages that the rebuild lets through would run a loop of their own over the
//   half-built face, on which nothing ticks;
// - inside the tray menu's own loop (the tick and the timers run there), a window would open
//   beneath a menu that stays on the screen and takes its keys until the window has closed.
// A command that would open one there is put off, into a queue that runs its commands one at a
// time, each once the one before has opened its window (a deeper message loop) or returned. A
// command put off inside the tray menu's loop ends the menu first.
#include "kit/window.h"

namespace kit {

// A rebuild for the scope's lifetime; rebuilds nest.
class FaceRebuildScope {
  public:
    FaceRebuildScope();
    FaceRebuildScope(const FaceRebuildScope&) = delete;
    FaceRebuildScope& operator=(const FaceRebuildScope&) = delete;
    ~FaceRebuildScope();
};

// The tray menu's loop (TrackPopupMenu) for the scope's lifetime, in the message loop running
// as it begins.
class TrayMenuLoopScope {
  public:
    TrayMenuLoopScope();
    TrayMenuLoopScope(const TrayMenuLoopScope&) = delete;
    TrayMenuLoopScope& operator=(const TrayMenuLoopScope&) = delete;
    ~TrayMenuLoopScope();

  private:
    int depth_before_;
};

// True where a command may open a menu or a modal window: no face is being rebuilt, and the
// message being handled is not one that the tray menu's loop dispatches. A window that opened
// inside that loop runs a loop of its own, where windows may open again.
bool WindowsMayOpen();
// Keeps the command until windows may open (ending the tray menu when its loop is where the
// command came); then the message loop running at that moment runs it in the event context it
// was put off in, with its errors going to the error handler. Commands put off together run in
// the order they came, each from a message of its own and only once the one before has opened
// its window or returned, so a later one runs inside the loop of a window that an earlier one
// opens.
void WhenWindowsMayOpen(Handler command);

} // namespace kit
