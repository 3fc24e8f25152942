/*
 * Tests two readers of time text. ParseClockSetting accepts only one to four two-digit fields
 * joined by colons, and it refuses any other form. PickerStartTime reads numbers at fixed
 * character positions, puts 0 where nothing numeric is found and passes values through unchecked.
 * When the text is empty or only whitespace, PickerStartTime returns the given current time
 * instead.
 */
#include "app/logic/time_fields.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

// Copies each wide character into a char, which keeps ASCII text intact; used only to print the
// failing input.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The fourth field counts hundredths of a second, so "12" becomes 120 milliseconds and "99"
// becomes 990.
TEST(ClockSetting, AcceptedFormsFillTheMissingFieldsWithZero) {
    struct Case {
        const wchar_t* text;
        TimeOfDay time;
    } cases[] = {
        {L"07", {7, 0, 0, 0}},          {L"07:30", {7, 30, 0, 0}},
        {L"07:30:45", {7, 30, 45, 0}},  {L"07:30:45:12", {7, 30, 45, 120}},
        {L"00:00:00:00", {0, 0, 0, 0}}, {L"23:59:59:99", {23, 59, 59, 990}},
    };
    for (const Case& c : cases) {
        auto parsed = ParseClockSetting(c.text);
        ASSERT_TRUE(parsed) << Narrow(c.text);
        EXPECT_EQ(*parsed, c.time)
            << Narrow(c.text) << " gave " << parsed->hour << ":" << parsed->minute << ":"
            << parsed->second << "." << parsed->millisecond;
    }
}

// Every field must be exactly two digits within range (hour below 24, minute and second below 60).
// Colons are the only separator, and no leading, signed or trailing characters are allowed.
TEST(ClockSetting, EverythingElseIsRefused) {
    const wchar_t* refused[] = {
        L"",      L"7",     L"7:30",  L"07:3",     L"07:30:4",   L"07:30:45:1",     L"07:30:45:123",
        L"24",    L"24:00", L"23:60", L"23:59:60", L"07-30",     L"07:30-45",       L"07:30:45.12",
        L" 7:30", L"07:3a", L"ab:cd", L"+7:30",    L"07:30:45:", L"07:30:45:12:00",
    };
    for (const wchar_t* text : refused)
        EXPECT_FALSE(ParseClockSetting(text)) << "'" << Narrow(text) << "'";
}

// Positions count from one, with the hour at 1-2, the minute at 4-5 and the second at 7-8.
// Non-numeric text gives 0, and a leading space or tab is tolerated before the hour.
TEST(PickerStart, ReadsTheNumbersAtCharactersOneFourAndSeven) {
    const std::wstring now = L"13:14:15";
    struct Case {
        const wchar_t* text;
        int hour, minute, second;
    } cases[] = {
        {L"05:12", 5, 12, 0},    {L"07:30:45", 7, 30, 45},
        {L"7:30", 7, 0, 0}, // characters 4-5 are the single "0"
        {L" 7:30", 7, 30, 0},    {L"ab:cd", 0, 0, 0},
        {L"25:00", 25, 0, 0}, // out of range: the picker refuses it
        {L"", 13, 14, 15},       {L" \t\r\n", 13, 14, 15},
        {L"-1:+7:1.", -1, 7, 1}, {L"05x12y30", 5, 12, 30}, // characters 3 and 6 are not looked at
        {L"05:1", 5, 1, 0},      {L"05:12:3", 5, 12, 3},
        {L"\t5:12", 5, 12, 0},
    };
    for (const Case& c : cases) {
        TimeOfDay start = PickerStartTime(c.text, now);
        EXPECT_EQ(start, (TimeOfDay{c.hour, c.minute, c.second}))
            << "'" << Narrow(c.text) << "' gave " << start.hour << ", " << start.minute << ", "
            << start.second;
    }
}

} // namespace
} // namespace vintrel
