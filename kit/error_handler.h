#pragma once
// The kit's run-time error handler: the report is appended to "ErrorLog.htm" beside the
// executable, a stop box titled "Program Error" shows the error, every window is released
// without its release handler (tray icons go with their windows) and the process ends with
// exit code 0.
#include "kit/error.h"

namespace kit {

[[noreturn]] void HandleError(const Error& error);
// True from the first error on: the kit then runs no handler of the program, so nothing raises
// the next error while the stop box waits for the user.
bool ErrorBeingHandled();
// For a catch (...) block at a dispatch boundary: hands the exception in flight to HandleError.
[[noreturn]] void HandleCurrentException();

// For a catch (...) block where no box may wait for the user (the session is ending): the
// exception in flight is only reported to "ErrorLog.htm", each one that comes this way (every
// window's session-end handler may raise its own), and from then on the window procedure runs no
// handler of the program; the caller goes on ending the process.
void ReportCurrentException();

// Runs the action; any error it raises goes to the error handler.
template <typename Action> void Guarded(Action&& action) {
    try {
        action();
    } catch (...) {
        HandleCurrentException();
    }
}

// Runs the action; any error it raises is reported without the stop box (see
// ReportCurrentException) and the caller goes on. After an error, ErrorBeingHandled() stays
// true: the window procedure hands every later message to the platform, and an error that
// reaches the error handler later shows no box and is not reported. Only for where the process
// ends next (the session end), never where it goes on.
template <typename Action> void GuardedWithoutBox(Action&& action) {
    try {
        action();
    } catch (...) {
        ReportCurrentException();
    }
}

} // namespace kit
