/*
 * Exercises the settings codec. ReadSettings takes one comma-separated line of nine fields (row,
 * column, colour, two flags, the alarm time, two more flags and the transparency level), reads
 * each field leniently through NumberFromText and FlagFromText, and moves the saved place back
 * onto a monitor described by a ScreenGeometry; SettingsLine writes the same nine fields back. A
 * line with another field count is refused and leaves the settings as they were, while an accepted
 * line yields a colour in 1 to 7, a level in 0 to 9, a valid alarm time and a place on a monitor.
 * Most tests feed a default line with single fields replaced through FileWith.
 */
#include "app/logic/settings_codec.h"
#include "tests/support/desktop_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vintrel {
namespace {

using testing_support::Desktop;
using testing_support::Monitor;
using testing_support::ShownOnAMonitor;

// The desktop of most tests: one 1920 × 1080 monitor at the origin.
const Monitor kPrimary{0, 0, 1920, 1080};
const ScreenGeometry kPrimaryOnly = Desktop({kPrimary});

// The defaults of start-up on the 1920 x 1080 primary screen.
Settings Defaults() {
    Settings settings;
    // 1920 - 130 = 1790, the column the default line "5,1790,..." holds.
    settings.wincol = 1920 - 130;
    return settings;
}

// The nine fields as one tuple, so whole settings compare in a single EXPECT_EQ and print on
// failure.
auto Fields(const Settings& s) {
    return std::make_tuple(s.winrow, s.wincol, s.iclr, s.ltra, s.lborder, s.alarmtime, s.lalarm,
                           s.ltopmost, s.ntraclock);
}

// A file of the default values with some fields replaced, each given by its index.
std::string FileWith(const std::vector<std::pair<std::size_t, std::string>>& replaced) {
    // Field indexes of this default line: 0 row, 1 column, 2 colour, 3 and 4 flags, 5 alarm time,
    // 6 alarm switch, 7 topmost flag, 8 transparency level.
    std::vector<std::string> fields = SplitAtCommas("5,1790,1,0,0,05:12,0,0,0");
    for (const auto& [field_index, field] : replaced)
        fields[field_index] = field;
    std::string file = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        file += "," + fields[i];
    return file;
}

std::string FileWith(std::size_t field_index, const std::string& field) {
    return FileWith({{field_index, field}});
}

// Reads against the single primary monitor from the defaults, failing the test if the line is
// refused.
Settings ReadOnPrimaryOnly(const std::string& file) {
    Settings settings = Defaults();
    EXPECT_TRUE(ReadSettings(file, kPrimaryOnly, settings)) << file;
    return settings;
}

TEST(SettingsFile, WorkedExampleReadsAndWritesBack) {
    // Worked line: row 5, column 1147, colour 3, flags 0 and 1, alarm 07:30:00 switched on, not
    // topmost, level 4; 27 characters with no line end.
    const std::string file = "5,1147,3,0,1,07:30:00,1,0,4";
    EXPECT_EQ(file.size(), 27u);
    Settings settings = Defaults();
    ASSERT_TRUE(ReadSettings(file, kPrimaryOnly, settings));
    EXPECT_EQ(settings.winrow, 5);
    EXPECT_EQ(settings.wincol, 1147);
    EXPECT_EQ(settings.iclr, 3);
    EXPECT_FALSE(settings.ltra);
    EXPECT_TRUE(settings.lborder);
    EXPECT_EQ(settings.alarmtime, L"07:30:00");
    EXPECT_TRUE(settings.lalarm);
    EXPECT_FALSE(settings.ltopmost);
    EXPECT_EQ(settings.ntraclock, 4);
    // Writing the read values back gives the same 27 characters.
    EXPECT_EQ(SettingsLine(settings.winrow, settings.wincol, settings), file);
}

TEST(SettingsFile, UnchangedClockWritesTheDefaultsAndReadsThemBack) {
    // The line an unchanged clock at row 5, column 1790 writes; read back it must give the
    // defaults exactly.
    const std::string line = SettingsLine(5, 1790, Defaults());
    EXPECT_EQ(line, "5,1790,1,0,0,05:12,0,0,0");
    Settings settings;
    ASSERT_TRUE(ReadSettings(line, kPrimaryOnly, settings));
    EXPECT_EQ(Fields(settings), Fields(Defaults()));
}

TEST(SettingsFile, NumberFromText) {
    // Leading whitespace is skipped, then an optional sign, digits and one decimal point are read
    // up to the first other character, with no exponent or hex; anything unreadable is 0. A field
    // of twenty digits whose value lies from 2^63 to 2^64 - 1 is taken as a 64-bit two's
    // complement, so 18446744073709551606, which is 2^64 - 10, reads as -10; signed, fractional
    // and other-length fields read plainly, and overflow gives ±infinity.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        std::string field;
        double number;
    } cases[] = {
        {"5", 5},
        {"1790", 1790},
        {"-10", -10},
        {"+7", 7},
        {" \t\r\n12", 12},
        {"12 34", 12},
        {"2.5", 2.5},
        {"-2.5", -2.5},
        {"2.7x", 2.7},
        {".5", 0.5},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"-0", 0},
        {"", 0},
        {"   ", 0},
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"- 3", 0},
        {"--3", 0},
        {"abc", 0},
        {"1e3", 1},
        {"0x10", 0},
        {"4\r\n", 4},
        {"4\x1a", 4},
        // twenty digits of an unsigned 64-bit complement are the negative value
        {"18446744073709551606", -10},
        {"18446744073709551615", -1},
        {"18446744073709551606\r\n", -10},
        {"  18446744073709551606", -10},
        {"09223372036854775808", -9223372036854775808.0},
        // anything else is the plain value
        {"09223372036854775807", 9223372036854775807.0},
        {"9223372036854775808", 9223372036854775808.0},
        {"18446744073709551616", 18446744073709551616.0},
        {"99999999999999999999", 1e20},
        {"184467440737095516060", 184467440737095516060.0},
        {"-18446744073709551606", -18446744073709551606.0},
        {"+18446744073709551606", 18446744073709551606.0},
        {"18446744073709551606.0", 18446744073709551606.0},
        {std::string(400, '9'), infinity},
        {"-" + std::string(400, '9'), -infinity},
        {"0." + std::string(400, '0') + "1", 0},
    };
    for (const auto& c : cases) {
        const double number = NumberFromText(c.field);
        EXPECT_EQ(number, c.number) << "field '" << c.field << "'";
        // No result may be a negative zero, so "-0" reads as plain 0.
        EXPECT_FALSE(std::signbit(number) && number == 0) << "negative zero from " << c.field;
    }
}

// A flag is on exactly when the field's first character is '1'; what follows does not matter, and
// a leading space turns it off.
TEST(SettingsFile, FlagFromText) {
    const struct {
        const char* field;
        bool on;
    } cases[] = {
        {"1", true}, {"10", true},  {"1x", true},    {"1\r\n", true}, {"0", false},
        {"", false}, {" 1", false}, {"true", false}, {"2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlagFromText(c.field), c.on) << "field '" << c.field << "'";
}

// Fields split at every comma with no trimming or quoting, so in these cases n commas give n + 1
// fields and an empty line one empty field.
TEST(SettingsFile, SplitAtCommas) {
    using FieldList = std::vector<std::string>;
    const struct {
        const char* text;
        FieldList fields;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {",", {"", ""}},
        {",a,,", {"", "a", "", ""}},
        {" a , b ", {" a ", " b "}},
        {"a\r\nb,c", {"a\r\nb", "c"}},
        {"\"a,b\"", {"\"a", "b\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitAtCommas(c.text), c.fields) << "text '" << c.text << "'";
}

// Exactly nine fields are needed: a trailing comma adds a tenth and a second line adds more
// through its commas, while a trailing CR LF stays inside the ninth field.
TEST(SettingsFile, OnlyExactlyNineFieldsAreTaken) {
    const struct {
        const char* file;
        bool taken;
    } cases[] = {
        {"5,1147,3,0,1,07:30:00,1,0,4", true},
        {"5,1147,3,0,1,07:30:00,1,0,4\r\n", true},
        {",,,,,,,,", true},
        {"", false},
        {"5,1147,3,0,1,07:30:00,1,0", false},
        {"5,1147,3,0,1,07:30:00,1,0,4,", false},
        {"5,1147,3,0,1,07:30:00,1,0,4,7", false},
        {"5,1147,3,0,1,07:30:00,1,0,4\r\n6,1,1,1,1,1,1,1,1", false},
    };
    // Values unlike the defaults, so a refused line that changed anything would show.
    Settings untouched;
    untouched.winrow = 77;
    untouched.wincol = 88;
    untouched.iclr = 6;
    untouched.ltra = untouched.lborder = untouched.lalarm = untouched.ltopmost = true;
    untouched.alarmtime = L"11:22";
    untouched.ntraclock = 3;
    for (const auto& c : cases) {
        Settings settings = untouched;
        EXPECT_EQ(ReadSettings(c.file, kPrimaryOnly, settings), c.taken) << c.file;
        // A refused line must leave every field as it was.
        if (!c.taken) {
            EXPECT_EQ(Fields(settings), Fields(untouched)) << "values stay for " << c.file;
        }
    }
}

// "4\r\n" still reads as 4 because number reading stops at the line end.
TEST(SettingsFile, TrailingLineEndStillGivesTheLastField) {
    EXPECT_EQ(ReadOnPrimaryOnly("5,1147,3,0,1,07:30:00,1,0,4\r\n").ntraclock, 4);
}

// Empty fields: numbers read 0, the colour falls back to 1, flags to off and the alarm time to
// "05:12".
TEST(SettingsFile, EmptyFieldsReadAsTheirFallbacks) {
    const Settings settings = ReadOnPrimaryOnly(",,,,,,,,");
    EXPECT_EQ(settings.winrow, 0);
    EXPECT_EQ(settings.wincol, 0);
    EXPECT_EQ(settings.iclr, 1);
    EXPECT_FALSE(settings.ltra || settings.lborder || settings.lalarm || settings.ltopmost);
    EXPECT_EQ(settings.alarmtime, L"05:12");
    EXPECT_EQ(settings.ntraclock, 0);
}

// "10" and "1x" are on, "true" and " 1" off; the lines with only field 6 or only field 7 on show
// the alarm and topmost flags are not swapped.
TEST(SettingsFile, FlagsAreReadFromTheirOwnFields) {
    const Settings settings = ReadOnPrimaryOnly("5,1790,1,10,1x,05:12,true, 1,0");
    EXPECT_TRUE(settings.ltra);
    EXPECT_TRUE(settings.lborder);
    EXPECT_FALSE(settings.lalarm);
    EXPECT_FALSE(settings.ltopmost);
    EXPECT_TRUE(ReadOnPrimaryOnly("5,1790,1,0,0,05:12,1,1,0").lalarm);
    EXPECT_TRUE(ReadOnPrimaryOnly("5,1790,1,0,0,05:12,0,1,0").ltopmost);
}

// Negative places are written with a minus sign, not as unsigned values.
TEST(SettingsFile, NegativePositionIsWrittenSigned) {
    Settings settings = Defaults();
    EXPECT_EQ(SettingsLine(-10, -10, settings), "-10,-10,1,0,0,05:12,0,0,0");
    EXPECT_EQ(SettingsLine(-1080, -1920, settings), "-1080,-1920,1,0,0,05:12,0,0,0");
}

// A place that leaves at least half of the clock on the screen is kept as it was saved.
TEST(SettingsFile, PartlyVisiblePositionIsKept) {
    // Column -10 keeps most of the clock on screen and stays; complement text reads as -10; row
    // 1030 and column 1790 are the largest kept on 1920 × 1080; fractions are cut toward zero, 5.9
    // to 5 and -10.9 to -10.
    const struct {
        const char* row;
        const char* col;
        int winrow, wincol;
    } cases[] = {
        {"5", "-10", 5, -10},
        {"-10", "5", -10, 5},
        {"5", "18446744073709551606", 5, -10},
        {"18446744073709551606", "18446744073709551606", -10, -10},
        {"-20", "-60", -20, -60},
        {"1030", "1790", 1030, 1790},
        {"5.9", "-10.9", 5, -10},
    };
    for (const auto& c : cases) {
        const std::string file = std::string(c.row) + "," + c.col + ",1,0,0,05:12,0,0,0";
        const Settings settings = ReadOnPrimaryOnly(file);
        EXPECT_EQ(settings.winrow, c.winrow) << c.row << "," << c.col;
        EXPECT_EQ(settings.wincol, c.wincol) << c.row << "," << c.col;
    }
}

// A place on any monitor stays; off every monitor it is pulled to the nearest one's edge. Below
// the right monitor (top 0, height 1024) row 1050 becomes 1024 - 50 = 974, far right of it the
// column becomes 1920 + 1280 - 130 = 3070, and far left on the left monitor it becomes -1280;
// 18446744073709541616 is 2^64 - 10000, read as -10000 and pulled to 0.
TEST(SettingsFile, PositionOnAnyMonitorIsKeptAndOffAllOfThemIsPulledBack) {
    const ScreenGeometry right = Desktop({kPrimary, {1920, 0, 1280, 1024}});
    const ScreenGeometry left = Desktop({kPrimary, {-1280, 0, 1280, 1024}});
    const ScreenGeometry above = Desktop({kPrimary, {0, -1080, 1920, 1080}});
    const struct {
        const char* label;
        const ScreenGeometry& screen;
        const char* file;
        int winrow, wincol;
    } cases[] = {
        {"second monitor right", right, "100,2500,1,0,0,05:12,0,0,0", 100, 2500},
        {"no monitor right", kPrimaryOnly, "100,2500,1,0,0,05:12,0,0,0", 100, 1790},
        {"second monitor left", left, "100,-1000,1,0,0,05:12,0,0,0", 100, -1000},
        {"no monitor left", kPrimaryOnly, "100,-1000,1,0,0,05:12,0,0,0", 100, 0},
        {"second monitor above", above, "-500,100,1,0,0,05:12,0,0,0", -500, 100},
        {"no monitor above", kPrimaryOnly, "-500,100,1,0,0,05:12,0,0,0", 0, 100},
        {"below the primary", kPrimaryOnly, "3000,100,1,0,0,05:12,0,0,0", 1030, 100},
        {"below the right monitor", right, "1050,2500,1,0,0,05:12,0,0,0", 974, 2500},
        {"wholly above the primary", kPrimaryOnly, "-40,100,1,0,0,05:12,0,0,0", 0, 100},
        {"wholly left of the primary", kPrimaryOnly, "5,-121,1,0,0,05:12,0,0,0", 5, 0},
        {"far beyond every edge", right, "5000,99999999999,1,0,0,05:12,0,0,0", 974, 3070},
        {"far before every edge", left, "-99999999999,-5000,1,0,0,05:12,0,0,0", 0, -1280},
        {"no number", kPrimaryOnly, "x,y,1,0,0,05:12,0,0,0", 0, 0},
        {"complement far left", kPrimaryOnly, "5,18446744073709541616,1,0,0,05:12,0,0,0", 5, 0},
    };
    // Each case reads from the defaults against its own desktop.
    for (const auto& c : cases) {
        Settings settings = Defaults();
        ASSERT_TRUE(ReadSettings(c.file, c.screen, settings)) << c.label;
        EXPECT_EQ(settings.winrow, c.winrow) << c.label << ": " << c.file;
        EXPECT_EQ(settings.wincol, c.wincol) << c.label << ": " << c.file;
    }
}

// A place that shows less than half of the clock on its nearest monitor comes back whole.
TEST(SettingsFile, SliverOfTheClockComesBackOntoItsNearestMonitor) {
    // On the primary alone a column below -60 or a row below -20 is pulled to 0, a row past 1030
    // or a column past 1790 to those limits, and -60 and -20 themselves stay. Across two monitors
    // the nearer one decides: column 1850 is mostly on the primary and becomes 1790, 1900 is
    // mostly on the right monitor and stays, and row -25 mostly on the upper monitor becomes its
    // bottom 0 minus 50.
    const ScreenGeometry right = Desktop({kPrimary, {1920, 0, 1280, 1024}});
    const ScreenGeometry above = Desktop({kPrimary, {0, -1080, 1920, 1080}});
    const struct {
        const char* label;
        const ScreenGeometry& screen;
        const char* row;
        const char* col;
        int winrow, wincol;
    } cases[] = {
        {"one pixel at the bottom right", kPrimaryOnly, "1079", "1919", 1030, 1790},
        {"a strip at the bottom right", kPrimaryOnly, "1040", "1800", 1030, 1790},
        {"just past the bottom limit", kPrimaryOnly, "1031", "1791", 1030, 1790},
        {"a corner at the top left", kPrimaryOnly, "-39", "-120", 0, 0},
        {"less than half at the left", kPrimaryOnly, "5", "-61", 5, 0},
        {"half at the left", kPrimaryOnly, "5", "-60", 5, -60},
        {"less than half at the top", kPrimaryOnly, "-21", "100", 0, 100},
        {"half at the top", kPrimaryOnly, "-20", "100", -20, 100},
        {"a sliver at the second monitor's right", right, "100", "3199", 100, 3070},
        {"a sliver below the second monitor", right, "1020", "2500", 974, 2500},
        {"across the edge, mostly on the second", right, "100", "1900", 100, 1900},
        {"across the edge, mostly on the primary", right, "100", "1850", 100, 1790},
        {"a sliver above the upper monitor", above, "-1101", "100", -1080, 100},
        {"half above the upper monitor", above, "-1100", "100", -1100, 100},
        {"across the edge, mostly on the upper monitor", above, "-25", "100", -50, 100},
    };
    for (const auto& c : cases) {
        Settings settings = Defaults();
        const std::string file = std::string(c.row) + "," + c.col + ",1,0,0,05:12,0,0,0";
        ASSERT_TRUE(ReadSettings(file, c.screen, settings)) << c.label;
        EXPECT_EQ(settings.winrow, c.winrow) << c.label << ": " << file;
        EXPECT_EQ(settings.wincol, c.wincol) << c.label << ": " << file;
    }
}

// The question receives the clock rectangle at the saved place, left the column and top the row,
// and answers with a monitor that the expectations below read as left 3000, top -500, right 5000,
// bottom 1000.
TEST(SettingsFile, NearestMonitorIsAskedForTheClockRectangleAtTheSavedPlace) {
    int asked_left = 0, asked_top = 0, asked_width = 0, asked_height = 0;
    ScreenGeometry screen{1920, 1080, [&](int left, int top, int width, int height) {
                              asked_left = left;
                              asked_top = top;
                              asked_width = width;
                              asked_height = height;
                              return MonitorRect{3000, -500, 5000, 1000};
                          }};
    Settings settings = Defaults();
    ASSERT_TRUE(ReadSettings("-7,4000,1,0,0,05:12,0,0,0", screen, settings));
    EXPECT_EQ(asked_left, 4000);
    EXPECT_EQ(asked_top, -7);
    EXPECT_EQ(asked_width, kClockWidth);
    EXPECT_EQ(asked_height, kClockHeight);
    EXPECT_EQ(settings.winrow, -7);
    EXPECT_EQ(settings.wincol, 4000);
    // 990 passes 1000 - 50, so the row becomes 950; 4900 passes 5000 - 130, so the column becomes
    // 4870.
    ASSERT_TRUE(ReadSettings("990,4900,1,0,0,05:12,0,0,0", screen, settings));
    EXPECT_EQ(settings.winrow, 950) << "at most the answered monitor's bottom - 50";
    EXPECT_EQ(settings.wincol, 4870) << "at most the answered monitor's right - 130";
    // Row -900 and column 100 lie above and left of the answered monitor, so both go to its
    // top-left corner, -500 and 3000.
    ASSERT_TRUE(ReadSettings("-900,100,1,0,0,05:12,0,0,0", screen, settings));
    EXPECT_EQ(settings.winrow, -500) << "pulled to the answered monitor's top";
    EXPECT_EQ(settings.wincol, 3000) << "pulled to the answered monitor's left";
}

// Far places, including int extremes and complement values, are brought within ±1,000,000 before
// the question is asked.
TEST(SettingsFile, NearestMonitorIsAskedOnlyAboutPlacesWithinAMillionPixels) {
    const char* far_places[] = {
        "99999999999", "-99999999999", "2147483647",           "-2147483648",
        "1000001",     "-1000001",     "18446744073709551615", "9223372036854775807"};
    for (const char* place : far_places) {
        int asked_left = 0, asked_top = 0;
        const ScreenGeometry screen{1920, 1080, [&](int left, int top, int, int) {
                                        asked_left = left;
                                        asked_top = top;
                                        return MonitorRect{0, 0, 1920, 1080};
                                    }};
        Settings settings = Defaults();
        const std::string file = std::string(place) + "," + place + ",1,0,0,05:12,0,0,0";
        ASSERT_TRUE(ReadSettings(file, screen, settings)) << file;
        EXPECT_LE(std::abs(asked_left), 1'000'000) << file;
        EXPECT_LE(std::abs(asked_top), 1'000'000) << file;
    }
}

// With a null question only the primary size 1920 × 1080 counts: -10 stays, -121, -21 and -61 go
// to 0, and 1079 and 1919 go to 1030 and 1790.
TEST(SettingsFile, WithoutAMonitorQuestionThePrimaryScreenIsTheOnlyMonitor) {
    const ScreenGeometry screen{1920, 1080, nullptr};
    const struct {
        const char* file;
        int winrow, wincol;
    } cases[] = {
        {"5,-10,1,0,0,05:12,0,0,0", 5, -10},         {"5,-121,1,0,0,05:12,0,0,0", 5, 0},
        {"1030,1790,1,0,0,05:12,0,0,0", 1030, 1790}, {"1079,1919,1,0,0,05:12,0,0,0", 1030, 1790},
        {"-21,-61,1,0,0,05:12,0,0,0", 0, 0},
    };
    for (const auto& c : cases) {
        Settings settings = Defaults();
        ASSERT_TRUE(ReadSettings(c.file, screen, settings)) << c.file;
        EXPECT_EQ(settings.winrow, c.winrow) << c.file;
        EXPECT_EQ(settings.wincol, c.wincol) << c.file;
    }
}

// The colour is cut toward zero and then anything outside 1 to 7 becomes 1: "2.7" gives 2, "0.5"
// and "-0.5" give 0 and so 1, and the complement's -1 becomes 1 too.
TEST(SettingsFile, ColourOutsideOneToSevenReadsAsOne) {
    const struct {
        const char* field;
        int iclr;
    } cases[] = {
        {"1", 1},   {"3", 3},   {"7", 7},    {"2.7", 2}, {"7.9", 7}, {"0", 1},
        {"", 1},    {"red", 1}, {"8", 1},    {"-1", 1},  {"0.5", 1}, {"-0.5", 1},
        {"1e3", 1}, {"0x3", 1}, {" \t4", 4}, {"+5", 5},  {"6x", 6},  {"18446744073709551615", 1},
    };
    for (const auto& c : cases) {
        const Settings settings = ReadOnPrimaryOnly(FileWith(2, c.field));
        EXPECT_EQ(settings.iclr, c.iclr) << "field '" << c.field << "'";
        // A bad colour does not refuse the line; field 1 still reads 1790.
        EXPECT_EQ(settings.wincol, 1790) << "the other fields are still taken";
    }
}

// The level keeps its fraction but is clamped into 0 to 9: "9.5" and "22" give 9, "-0.5" gives 0,
// the complement's -1 gives 0 and 1e20 gives 9.
TEST(SettingsFile, TransparencyReadsAsTheNearestLevelInZeroToNine) {
    const struct {
        const char* field;
        double ntraclock;
    } cases[] = {
        {"0", 0},
        {"4", 4},
        {"9", 9},
        {"2.5", 2.5},
        {"9.5", 9},
        {"10", 9},
        {"22", 9},
        {"23", 9},
        {"-1", 0},
        {"-0.5", 0},
        {"", 0},
        {"abc", 0},
        {"1e3", 1},
        {"0x10", 0},
        {"4\r\n", 4},
        {"18446744073709551615", 0},
        {"99999999999999999999", 9},
    };
    for (const auto& c : cases) {
        const Settings settings = ReadOnPrimaryOnly(FileWith(8, c.field));
        EXPECT_EQ(settings.ntraclock, c.ntraclock) << "field '" << c.field << "'";
    }
}

// An alarm time that is no time reads as "05:12" with the alarm off, so that nothing rings at
// 05:12 unasked; a time is taken with the alarm switch as the file has it.
TEST(SettingsFile, AlarmTimeThatIsNotATimeReadsAsTheDefaultWithTheAlarmOff) {
    // A time is two-digit hours 00 to 23, a colon and two-digit minutes 00 to 59, optionally a
    // colon and two-digit seconds 00 to 59, with nothing around it; one-digit parts, spaces, other
    // separators and extra characters fail.
    const struct {
        std::string field;
        std::wstring alarmtime; // empty: the default, with the alarm switched off
    } cases[] = {
        {"05:12", L"05:12"},
        {"07:30", L"07:30"},
        {"07:30:00", L"07:30:00"},
        {"00:00", L"00:00"},
        {"23:59", L"23:59"},
        {"23:59:59", L"23:59:59"},
        {"", L""},
        {"24:00", L""},
        {"7:30", L""},
        {"99:99", L""},
        {"07:60", L""},
        {"07:30:60", L""},
        {"07:30:0", L""},
        {"07:30:5x", L""},
        {"07:30:00:00", L""},
        {"07-30", L""},
        {"0730", L""},
        {" 07:30", L""},
        {"07:30 ", L""},
        {"ab:cd", L""},
        {"\xc1\xd3:\xc4\xc8", L""},
        {std::string(3000, '7'), L""},
        {"05:12" + std::string(2995, '0'), L""},
    };
    // Labels show at most 16 characters and the length, so the 3000-character cases stay readable.
    for (const auto& c : cases) {
        const std::string label = "field '" + c.field.substr(0, 16) + "' of " +
                                  std::to_string(c.field.size()) + " characters";
        // Each field is tried with the switch off and on, since a field that is no time must force
        // the alarm off either way.
        for (const char* alarm_switch : {"0", "1"}) {
            const Settings settings =
                ReadOnPrimaryOnly(FileWith({{5, c.field}, {6, alarm_switch}}));
            const bool is_time = !c.alarmtime.empty();
            EXPECT_EQ(settings.alarmtime, is_time ? c.alarmtime : L"05:12")
                << label << ", alarm switch " << alarm_switch;
            EXPECT_EQ(settings.lalarm, is_time && alarm_switch[0] == '1')
                << label << ", alarm switch " << alarm_switch;
            EXPECT_EQ(settings.wincol, 1790) << "the other fields are still taken: " << label;
        }
    }
}

// Colour and level are written as whole numbers cut toward zero: 2.5 as 2 and 9.99 as 9.
TEST(SettingsFile, WriterTruncatesColourAndTransparencyTowardZero) {
    Settings settings = Defaults();
    settings.iclr = 6;
    settings.ntraclock = 2.5;
    EXPECT_EQ(SettingsLine(5, 1790, settings), "5,1790,6,0,0,05:12,0,0,2");
    settings.ntraclock = 9.99;
    EXPECT_EQ(SettingsLine(5, 1790, settings), "5,1790,6,0,0,05:12,0,0,9");
    settings.ltra = settings.lborder = settings.lalarm = settings.ltopmost = true;
    settings.alarmtime = L"23:59:07";
    EXPECT_EQ(SettingsLine(0, 0, settings), "0,0,6,1,1,23:59:07,1,1,9");
    // a level read with a fraction is written as its whole part and reads back so
    const Settings read = ReadOnPrimaryOnly(FileWith(8, "2.5"));
    // The fraction is lost on write: 2.5 reads in, is written as 2 and reads back as 2.
    EXPECT_EQ(ReadOnPrimaryOnly(SettingsLine(read.winrow, read.wincol, read)).ntraclock, 2);
}

// Every place, colour 1 to 7, the four flags as bits 0 to 3, level 0 to 9 and alarm time must
// survive a write and read unchanged on a desktop of primary, right, left and upper monitors: 7 ×
// 7 × 16 × 10 × 5 = 39200 lines.
TEST(SettingsFile, EveryKindOfStateRoundTripsThroughWriteAndRead) {
    const ScreenGeometry desktop =
        Desktop({kPrimary, {1920, 0, 1280, 1024}, {-1280, 0, 1280, 1024}, {0, -1080, 1920, 1080}});
    const struct {
        int row, col;
    } places[] = {{5, 1790},   {0, 0},       {-10, -10}, {1030, 1790},
                  {100, 2500}, {100, -1000}, {-500, 100}};
    const wchar_t* alarm_times[] = {L"05:12", L"00:00", L"23:59", L"07:30:00", L"23:59:59"};
    for (const auto& place : places)
        for (int colour = 1; colour <= 7; ++colour)
            for (int flags = 0; flags < 16; ++flags)
                for (int level = 0; level <= 9; ++level)
                    for (const wchar_t* alarm_time : alarm_times) {
                        Settings written;
                        written.winrow = place.row;
                        written.wincol = place.col;
                        written.iclr = colour;
                        written.ltra = flags & 1;
                        written.lborder = flags & 2;
                        written.lalarm = flags & 4;
                        written.ltopmost = flags & 8;
                        written.alarmtime = alarm_time;
                        written.ntraclock = level;
                        const std::string line = SettingsLine(place.row, place.col, written);
                        Settings read = Defaults();
                        ASSERT_TRUE(ReadSettings(line, desktop, read)) << line;
                        ASSERT_EQ(Fields(read), Fields(written)) << line;
                    }
}

// Random bytes near the file's format: the reader never fails and leaves a state the clock can
// show, with the alarm off where the file gave no time, which then writes and reads back
// unchanged.
TEST(SettingsFile, RandomFilesAlwaysGiveAUsableState) {
    // A fixed seed makes the 20000 lines the same on every run.
    std::mt19937 random(31337);
    const std::string alphabet = "0123456789,,,,.-+ :\r\n\tex1";
    for (int run = 0; run < 20000; ++run) {
        std::string file;
        // Lengths 0 to 63; about seven characters in eight come from an alphabet of the format's
        // own characters, weighted toward commas, and the rest are any byte.
        const int length = static_cast<int>(random() % 64);
        for (int i = 0; i < length; ++i)
            file += random() % 8 ? alphabet[random() % alphabet.size()]
                                 : static_cast<char>(random() % 256);
        Settings settings = Defaults();
        // The result is ignored: a refused line must still leave a usable state, here the
        // defaults.
        ReadSettings(file, kPrimaryOnly, settings);
        ASSERT_GE(settings.iclr, 1) << file;
        ASSERT_LE(settings.iclr, 7) << file;
        ASSERT_GE(settings.ntraclock, 0) << file;
        ASSERT_LE(settings.ntraclock, 9) << file;
        ASSERT_TRUE(IsAlarmTime(settings.alarmtime)) << file;
        const std::vector<std::string> fields = SplitAtCommas(file);
        // Only a line of nine fields is taken, so only there can a non-time field 5 be required to
        // leave the alarm off.
        if (fields.size() == kSettingsFieldCount && !IsAlarmTime(fields[5])) {
            ASSERT_FALSE(settings.lalarm) << "no alarm without a time: " << file;
        }
        // The place must show on the primary monitor and reach no further than -60 to the left or
        // -20 above.
        ASSERT_TRUE(ShownOnAMonitor({kPrimary}, settings.wincol, settings.winrow)) << file;
        ASSERT_GE(settings.wincol, -60) << file;
        ASSERT_GE(settings.winrow, -20) << file;
        // A read state must be a fixed point: written, read and written again it gives the same
        // line.
        const std::string line = SettingsLine(settings.winrow, settings.wincol, settings);
        Settings again = Defaults();
        ASSERT_TRUE(ReadSettings(line, kPrimaryOnly, again)) << line;
        ASSERT_EQ(SettingsLine(again.winrow, again.wincol, again), line) << file;
    }
}

} // namespace
} // namespace vintrel
