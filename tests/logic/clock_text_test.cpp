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

TEST(ClockText, EmptyTextEqualsOnlyItself) {
    EXPECT_TRUE(TextEquals(L"", L""));
    EXPECT_FALSE(TextEquals(L"", L"a"));
    EXPECT_TRUE(TextEquals(L"abc", L""));
}

TEST(Colours, TableAndColourNumbers) {
    EXPECT_EQ(ColourNumber(BackgroundColour(1)), 220u);
    EXPECT_EQ(ColourNumber({1, 1, 1}), 65793u);
    EXPECT_EQ(ColourNumber(BackgroundColour(7)), 128u + 64u * 256u);
    EXPECT_EQ(ColourNumber(BackgroundColour(5)), 128u * 256u + 164u * 65536u);
    EXPECT_THROW(BackgroundColour(0), std::out_of_range);
    EXPECT_THROW(BackgroundColour(8), std::out_of_range);
}

} // namespace
} // namespace vintrel
