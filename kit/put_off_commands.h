#pragma once
// While a window's face is being rebuilt (its controls released and made anew, its timer
// stopped), the messages that the rebuild lets through must not open a menu or a modal window:
// either would run a loop of its own over the half-built face, on which nothing ticks. Such a
// command is put off until the rebuild has ended, into a queue that runs its commands one at a
// time, each once the one before has opened its window (a deeper message loop) or returned.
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

bool FaceBeingRebuilt();
// Keeps the command until the last rebuild has ended; then the message loop running at that
// moment runs it in the event context it was put off in, with its errors going to the error
// handler. Commands put off together run in the order they came, each from a message of its own
// and only once the one before has opened its window or returned, so a later one runs inside
// the loop of a window that an earlier one opens.
void AfterFaceRebuild(Handler command);

} // namespace kit
