#pragma once
// The date in words shown in the clock face's tooltip, e.g. "5-е марта 2020 г. Четверг".
#include <string>

namespace vintrel {

// month 1..12, weekday 1 = Sunday .. 7 = Saturday.
std::wstring DateText(int day, int month, int year, int weekday);

// Genitive month names, index 1..12 (index 0 unused).
extern const wchar_t* const AMSP[13];
// Weekday names, index 1 = Sunday .. 7 = Saturday (index 0 unused).
extern const wchar_t* const ADAY[8];

} // namespace vintrel
