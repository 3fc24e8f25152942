/*
 * Checks the clock's text rules and its colour table: times print as two-digit HH:MM:SS, an alarm
 * is due when its text matches the start of the time, and BackgroundColour maps indexes 1 to 7 to
 * colours that ColourNumber packs into one number with red lowest.
 */
#include "app/logic/clock_text.h"
#include "app/logic/colours.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vintrel {
namespace {

TEST(ClockText, TimeTextHasLeadingZeros) {
    EXPECT_EQ(TimeText(0, 0, 0), L"00:00:00");
    EXPECT_EQ(TimeText(9, 5, 7), L"09:05:07");
    EXPECT_EQ(TimeText(23, 59, 59), L"23:59:59");
}

// A shorter alarm matches every time that starts with it, so "05:1" is due from 05:10:00 to
// 05:19:59 and an empty alarm always; text past the minutes is not compared, so "05:12:30" is due
// at 05:12:40 and "05:12 extra" at 05:12:00.
TEST(ClockText, AlarmMatchUsesPrefixEquality) {
    struct Case {
        const wchar_t* time;
        const wchar_t* alarm;
        bool due;
    } cases[] = {
        {L"05:12:00", L"05:12", true},    {L"05:12:40", L"05:12:30", true},
        {L"05:12:00", L"05:12:00", true}, {L"05:13:00", L"05:12", false},
        {L"15:12:00", L"05:12", false},   {L"05:15:00", L"05:1", true},
        {L"05:19:59", L"05:1", true},     {L"05:20:00", L"05:1", false},
        {L"00:00:00", L"0", true},        {L"09:59:00", L"0", true},
        {L"10:00:00", L"0", false},       {L"05:12:00", L"5:12", false},
        {L"17:43:00", L"", true},         {L"05:12:00", L"05:12 extra", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmDue(c.time, c.alarm), c.due)
            << "time " << c.time << " alarm '" << c.alarm << "'";
}

// An empty second text matches any first text, while an empty first text matches only an empty
// second one.
TEST(ClockText, EmptyTextEqualsOnlyItself) {
    EXPECT_TRUE(TextEquals(L"", L""));
    EXPECT_FALSE(TextEquals(L"", L"a"));
    EXPECT_TRUE(TextEquals(L"abc", L""));
}

TEST(Colours, TableAndColourNumbers) {
    const struct {
        int index;
        int red, green, blue;
        unsigned long number;
    } table[] = {
        {1, 220, 0, 0, 220u},
        {2, 0, 164, 0, 164u * 256u},
        {3, 0, 0, 220, 220u * 65536u},
        {4, 96, 96, 96, 96u + 96u * 256u + 96u * 65536u},
        {5, 0, 128, 164, 128u * 256u + 164u * 65536u},
        {6, 139, 0, 139, 139u + 139u * 65536u},
        {7, 128, 64, 0, 128u + 64u * 256u},
    };
    for (const auto& entry : table) {
        const Colour& colour = BackgroundColour(entry.index);
        EXPECT_EQ(colour.red, entry.red) << entry.index;
        EXPECT_EQ(colour.green, entry.green) << entry.index;
        EXPECT_EQ(colour.blue, entry.blue) << entry.index;
        // Red is the low byte, green the next and blue the third: entry 2 packs green 164 as 164 ×
        // 256 = 41984.
        EXPECT_EQ(ColourNumber(colour), entry.number) << entry.index;
    }
    // 1 + 256 + 65536 = 65793.
    EXPECT_EQ(ColourNumber({1, 1, 1}), 65793u);
    EXPECT_THROW(BackgroundColour(0), std::out_of_range);
    EXPECT_THROW(BackgroundColour(8), std::out_of_range);
}

} // namespace
} // namespace vintrel
