#pragma once
// Reading and setting the computer's local time of day.
#include <string>

namespace vintrel {

// The local time as "HH:MM:SS".
std::wstring Time();

// Sets the local time of day from a clock-setting text ("HH", "HH:MM", "HH:MM:SS" or
// "HH:MM:SS:hh"), keeping today's date. False when the text is no such time
// (ERROR_INVALID_PARAMETER) or the platform refused (its reason in GetLastError).
bool SetTime(const std::wstring& text);

} // namespace vintrel
