/*
 * Checks RecordId, which builds an identifier from a prefix, a date and milliseconds since
 * midnight, and two numeric text helpers: ZeroFilled, which right-aligns a number in a fixed
 * width, and ReadNumber, which reads the number at the start of a text.
 */
#include "helpers/number_text.h"
#include "helpers/record_id.h"

#include <gtest/gtest.h>

namespace helpers {
namespace {

using runtime::Date;

// Milliseconds in one hour, so 12 * kMillisecondsPerHour is noon and 24 * kMillisecondsPerHour - 1
// is 23:59:59.999.
constexpr int kMillisecondsPerHour = 3600 * 1000;

// Traced for the first case: "A", then 0 (last digit of 2020), then 107 (31 + 29 + 31 + 16 days),
// then 432000 (43,200,000 ms at noon divided by 100 gives tenths of a second).
TEST(RecordId, WorkedExamples) {
    EXPECT_EQ(RecordId("A", {2020, 4, 16}, 12 * kMillisecondsPerHour), "A0107432000");
    EXPECT_EQ(RecordId("", {2024, 12, 31}, 24 * kMillisecondsPerHour - 1), "4366863999");
    EXPECT_EQ(RecordId("", {2021, 1, 1}, 0), "1001000000");
}

// March 1 is day 60 in 2023 but 61 in leap 2024. 2100 is not a leap year, so it gives 060. 2000 is
// a leap year, so December 31 is day 366.
TEST(RecordId, DayOfYearFollowsLeapYears) {
    EXPECT_EQ(RecordId("", {2023, 3, 1}, 0), "3060000000");
    EXPECT_EQ(RecordId("", {2024, 3, 1}, 0), "4061000000");
    EXPECT_EQ(RecordId("", {2100, 3, 1}, 0), "0060000000");
    EXPECT_EQ(RecordId("", {2000, 12, 31}, 0), "0366000000");
}

// 99 ms gives 0 tenths, 100 gives 1 and 1999 gives 19, so tenths are truncated. Only the last
// digit of the year is kept.
TEST(RecordId, WholeTenthsRoundedDown) {
    EXPECT_EQ(RecordId("X-", {2020, 1, 1}, 99), "X-0001000000");
    EXPECT_EQ(RecordId("X-", {2020, 1, 1}, 100), "X-0001000001");
    EXPECT_EQ(RecordId("X-", {2020, 1, 1}, 1999), "X-0001000019");
    // The same day and time ten years apart give the same identifier.
    EXPECT_EQ(RecordId("", {2011, 7, 9}, 5432), RecordId("", {2021, 7, 9}, 5432));
}

// A width below 1 acts as 10, and a minus sign takes one place. A number too wide for its width
// fills it with '*'. 12.5 rounds to 13, and -0.4 rounds to zero with no sign.
TEST(ZeroFilled, DigitsRightAlignedWithZeros) {
    struct Case {
        double number;
        int width;
        const char* expected;
    } cases[] = {
        {42, 6, "000042"},     {-5, 4, "-005"},        {-5, 2, "-5"},
        {-5, 1, "*"},          {999999, 6, "999999"},  {1000000, 6, "******"},
        {-99999, 6, "-99999"}, {-100000, 6, "******"}, {0, 3, "000"},
        {5, 0, "0000000005"},  {5, -3, "0000000005"},  {12345678901.0, 0, "**********"},
        {12.5, 4, "0013"},     {-0.4, 3, "000"},       {1e300, 8, "********"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeroFilled(c.number, c.width), c.expected) << c.number << " in " << c.width;
}

// Leading spaces, tabs, CR and LF are skipped, then an optional sign, digits and at most one
// decimal point are read. Reading stops at the first other character, and there is no exponent
// ("1e5" gives 1). Without any digits the result is 0, as it is for a sign followed by a space.
TEST(ReadNumber, NumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"000041", 41}, {" \t\r\n12", 12}, {"-12.5abc", -12.5}, {"+7", 7},
        {"1.2.3", 1.2}, {".5", 0.5},       {"12 34", 12},       {"1e5", 1},
        {"", 0},        {"    ", 0},       {"A123", 0},         {"-", 0},
        {".", 0},       {"- 5", 0},        {"999999", 999999},  {"  -0012", -12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace helpers
