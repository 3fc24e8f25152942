#pragma once
// The tick's texts: the time of day and the alarm test.
#include <string>

namespace vintrel {

// "HH:MM:SS", 24-hour, two digits each.
std::wstring TimeText(int hour, int minute, int second);

// The run time's default text equality: a equals b when a begins with b (so every text equals
// the empty text).
bool TextEquals(const std::wstring& a, const std::wstring& b);

// True when the alarm falls due at this time: the first five characters of the time text equal
// the first five characters of the alarm time.
bool AlarmDue(const std::wstring& time_text, const std::wstring& alarm_time);

} // namespace vintrel
