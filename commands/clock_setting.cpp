/*
 * Reads the local time through the kit's time source and writes a parsed clock-setting text back
 * as today's time of day.
 */
#include "commands/clock_setting.h"

#include "app/logic/clock_text.h"
#include "app/logic/time_fields.h"
#include "kit/seams.h"

namespace vintrel {

std::wstring Time() {
    SYSTEMTIME now = kit::LocalTime();
    return TimeText(now.wHour, now.wMinute, now.wSecond);
}

bool SetTime(const std::wstring& text) {
    std::optional<TimeOfDay> time = ParseClockSetting(text);
    // A text that does not parse sets ERROR_INVALID_PARAMETER, so a caller reads a reason from
    // GetLastError just as after a platform refusal.
    if (!time) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // Starting from the current local time keeps today's date; only the four time-of-day fields
    // are replaced.
    SYSTEMTIME now = kit::LocalTime();
    now.wHour = static_cast<WORD>(time->hour);
    now.wMinute = static_cast<WORD>(time->minute);
    now.wSecond = static_cast<WORD>(time->second);
    now.wMilliseconds = static_cast<WORD>(time->millisecond);
    return kit::SetLocalTime(now);
}

} // namespace vintrel
