#pragma once
// Time pickers: the platform's date and time picker in time mode, on a fixed date.
#include "kit/window.h"

namespace kit {

struct TimePickerDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The starting time. Passed to the picker as 16-bit fields; it refuses what it cannot show
    // and then keeps its own starting time.
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::wstring format = L"HH:mm:ss"; // the platform's display format
    std::wstring tooltip;
    // The user changed the time. Never run while the picker's window is being defined, so
    // setting the starting time runs nothing.
    Handler on_change;
};

void DefineTimePicker(const TimePickerDef& def);

// "Value": the picked time as "HH:MM:SS" whatever the display format; "" while it holds none.
std::wstring TimePickerValue(const std::wstring& window, const std::wstring& control);

} // namespace kit
