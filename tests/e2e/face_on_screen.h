#pragma once
// The clock's face as the screen shows it: the digits its images show and the blink of its
// separator. The places of the images are spelt here, apart from the clock's own layout, so
// that a face laid out wrongly shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace e2e {

// The four digits that the face of the clock standing at that rectangle shows on that
// background colour, hour tens to minute units; '?' for an image that shows none.
std::wstring DigitsOnScreen(const RECT& clock, COLORREF background);
// The local time of the moment as those four digits.
std::wstring TimeDigits();
// The face shows the time of the moment on that colour (the minute may turn while reading).
bool ShowsTheTimeOn(const RECT& clock, COLORREF background);

// The clock's separator changes twice within ten seconds (it blinks once a second; a busy
// machine may hold the tick back): the tick runs. On failure, says how often it changed.
testing::AssertionResult SeparatorBlinks(HWND clock);

} // namespace e2e
