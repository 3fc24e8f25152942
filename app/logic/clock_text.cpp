/*
 * Formats the tick's time text and tests the alarm by comparing prefixes.
 */
#include "app/logic/clock_text.h"

#include <cwchar>

namespace vintrel {

std::wstring TimeText(int hour, int minute, int second) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d:%02d:%02d", hour, minute, second);
    return text;
}

bool TextEquals(const std::wstring& a, const std::wstring& b) {
    return b.size() <= a.size() && a.compare(0, b.size(), b) == 0;
}

bool AlarmDue(const std::wstring& time_text, const std::wstring& alarm_time) {
    // Only hours and minutes count, so "07:30:00" through "07:30:59" all match the alarm "07:30".
    return TextEquals(time_text.substr(0, 5), alarm_time.substr(0, 5));
}

} // namespace vintrel
