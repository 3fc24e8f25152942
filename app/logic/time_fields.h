#pragma once
// Times of day read from texts: the text that sets the computer's clock, and the starting time
// of a time picker given as a text.
#include <optional>
#include <string>

namespace vintrel {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const TimeOfDay&) const = default;
};

// The clock-setting text: one to four two-digit fields joined by ":" ("HH", "HH:MM",
// "HH:MM:SS", "HH:MM:SS:hh" with hundredths), the hour at most 23, minutes and seconds at most
// 59. Missing fields are 0; the hundredths become milliseconds. Anything else: no time.
std::optional<TimeOfDay> ParseClockSetting(const std::wstring& text);

// A time picker's starting time from a time text: the numbers read from characters 1-2, 4-5
// and 7-8 (after blanks, an optional sign and digits; a fraction is dropped; no number, or a
// field beyond the end, reads as 0). A text of blanks only, or an empty one, starts
// at the current time, given as the time text "HH:MM:SS". Not checked against any range: the
// picker refuses what it cannot show.
TimeOfDay PickerStartTime(const std::wstring& text, const std::wstring& now_text);

} // namespace vintrel
