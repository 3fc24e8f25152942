#pragma once
#include "kit/window.h"

namespace kit {

struct TimerDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    UINT interval = 1000;
    Handler action;
    bool one_shot = false;
};

// Defines the timer and starts the platform timer at once.
void DefineTimer(const TimerDef& def);
// "Enabled": false kills the platform timer, and a timer message still queued runs nothing;
// true starts it anew with its full interval.
void SetTimerEnabled(const std::wstring& window, const std::wstring& timer, bool enabled);

} // namespace kit
