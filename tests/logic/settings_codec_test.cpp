#include "app/logic/settings_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace vintrel {
namespace {

// A 1920 x 1080 primary screen and nothing else.
ScreenGeometry PrimaryOnly() {
    return {1920, 1080, [](int left, int top, int width, int height) {
                return left + width > 0 && top + height > 0 && left < 1920 && top < 1080;
            }};
}

TEST(SettingsCodec, WorkedExampleBothWays) {
    Settings settings;
    settings.wincol = 1790;
    ASSERT_TRUE(ReadSettings("5,1147,3,0,1,07:30:00,1,0,4", PrimaryOnly(), settings));
    EXPECT_EQ(settings.winrow, 5);
    EXPECT_EQ(settings.wincol, 1147);
    EXPECT_EQ(settings.iclr, 3);
    EXPECT_FALSE(settings.ltra);
    EXPECT_TRUE(settings.lborder);
    EXPECT_EQ(settings.alarmtime, "07:30:00");
    EXPECT_TRUE(settings.lalarm);
    EXPECT_FALSE(settings.ltopmost);
    EXPECT_EQ(settings.ntraclock, 4);
    EXPECT_EQ(SettingsLine(5, 1147, settings), "5,1147,3,0,1,07:30:00,1,0,4");
    EXPECT_EQ(SettingsLine(5, 1790, Settings{}), "5,1790,1,0,0,05:12,0,0,0");
}

TEST(SettingsCodec, NumberReading) {
    struct Case {
        const char* field;
        double value;
    } cases[] = {
        {"5", 5},
        {"-10", -10},
        {"+7", 7},
        {"  \t\r\n12", 12},
        {"2.5", 2.5},
        {"2.7x", 2.7},
        {"1e3", 1},
        {"0x10", 0},
        {"", 0},
        {"abc", 0},
        {" - 3", 0},
        {"12 34", 12},
        {"18446744073709551606", -10},
        {"18446744073709551615", -1},
        {"09223372036854775807", 9223372036854775807.0}, // twenty digits, below 2^63
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(NumberFromField(c.field), c.value) << "'" << c.field << "'";
}

TEST(SettingsCodec, FlagTest) {
    for (const char* on : {"1", "10", "1x"})
        EXPECT_TRUE(FlagFromField(on)) << on;
    for (const char* off : {"0", "", " 1", "true"})
        EXPECT_FALSE(FlagFromField(off)) << "'" << off << "'";
}

TEST(SettingsCodec, OnlyExactlyNineFieldsAreTaken) {
    EXPECT_EQ(SplitAtCommas("").size(), 1u);
    EXPECT_EQ(SplitAtCommas(",a,,").size(), 4u);
    for (const char* file : {"5,100,3,0,1,07:30,1,0", "5,100,3,0,1,07:30,1,0,4,", "",
                             "5,100,3,0,1,07:30,1,0,4\r\n6,1,1,1,1,1,1,1,1"}) {
        Settings settings;
        EXPECT_FALSE(ReadSettings(file, PrimaryOnly(), settings)) << file;
        EXPECT_EQ(SettingsLine(settings.winrow, settings.wincol, settings),
                  SettingsLine(5, 0, Settings{}))
            << "defaults stay for " << file;
    }
    Settings settings;
    EXPECT_TRUE(ReadSettings("5,1147,3,0,1,07:30:00,1,0,4\r\n", PrimaryOnly(), settings));
    EXPECT_EQ(settings.ntraclock, 4) << "the last field reads 4 from 4 CR LF";
}

TEST(SettingsCodec, OutOfRangeValuesReadAsTheNearestSoundOne) {
    struct Case {
        const char* file;
        int row, col, colour;
        double level;
        const char* alarm;
    } cases[] = {
        {"5,100,8,0,0,05:12,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,-1,0,0,05:12,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,0.5,0,0,05:12,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,red,0,0,05:12,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,2.7,0,0,05:12,0,0,0", 5, 100, 2, 0, "05:12"},
        {"5,100,7,0,0,05:12,0,0,22", 5, 100, 7, 9, "05:12"},
        {"5,100,7,0,0,05:12,0,0,-3", 5, 100, 7, 0, "05:12"},
        {"5,100,7,0,0,05:12,0,0,2.5", 5, 100, 7, 2.5, "05:12"},
        {"5,100,1,0,0,,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,1,0,0,24:00,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,1,0,0,7:30,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,1,0,0,07:60,0,0,0", 5, 100, 1, 0, "05:12"},
        {"5,100,1,0,0,23:59:59,0,0,0", 5, 100, 1, 0, "23:59:59"},
        {"5,100,1,0,0,07:30:5x,0,0,0", 5, 100, 1, 0, "05:12"},
        // positions: a place some monitor shows is kept, any other is pulled back on screen
        {"5,-10,1,0,0,05:12,0,0,0", 5, -10, 1, 0, "05:12"},
        {"5,18446744073709551606,1,0,0,05:12,0,0,0", 5, -10, 1, 0, "05:12"},
        {"5,5000,1,0,0,05:12,0,0,0", 5, 1790, 1, 0, "05:12"},
        {"3000,100,1,0,0,05:12,0,0,0", 1030, 100, 1, 0, "05:12"},
        {"-500,-900,1,0,0,05:12,0,0,0", 0, 0, 1, 0, "05:12"},
        {"x,y,1,0,0,05:12,0,0,0", 0, 0, 1, 0, "05:12"},
    };
    for (const Case& c : cases) {
        Settings settings;
        ASSERT_TRUE(ReadSettings(c.file, PrimaryOnly(), settings)) << c.file;
        EXPECT_EQ(settings.winrow, c.row) << c.file;
        EXPECT_EQ(settings.wincol, c.col) << c.file;
        EXPECT_EQ(settings.iclr, c.colour) << c.file;
        EXPECT_DOUBLE_EQ(settings.ntraclock, c.level) << c.file;
        EXPECT_EQ(settings.alarmtime, c.alarm) << c.file;
    }
}

TEST(SettingsCodec, PlaceOnASecondMonitorIsKept) {
    ScreenGeometry two_monitors{1920, 1080, [](int left, int top, int width, int height) {
                                    // a second 1280 x 1024 monitor left of the primary one
                                    return left + width > -1280 && left < 1920 &&
                                           top + height > 0 && top < 1080;
                                }};
    Settings settings;
    ASSERT_TRUE(ReadSettings("100,-1000,1,0,0,05:12,0,0,0", two_monitors, settings));
    EXPECT_EQ(settings.wincol, -1000);
    EXPECT_EQ(settings.winrow, 100);
    ASSERT_TRUE(ReadSettings("100,-1000,1,0,0,05:12,0,0,0", PrimaryOnly(), settings));
    EXPECT_EQ(settings.wincol, 0);
}

TEST(SettingsCodec, EveryStateRoundTripsThroughWriteAndRead) {
    for (int colour = 1; colour <= 7; ++colour)
        for (int level = 0; level <= 9; level += 3)
            for (int flags = 0; flags < 16; ++flags) {
                Settings written;
                written.iclr = colour;
                written.ntraclock = level;
                written.ltra = flags & 1;
                written.lborder = flags & 2;
                written.lalarm = flags & 4;
                written.ltopmost = flags & 8;
                written.alarmtime = flags & 1 ? "23:59:07" : "00:00";
                std::string line = SettingsLine(-flags, 100 + colour, written);
                Settings read;
                ASSERT_TRUE(ReadSettings(line, PrimaryOnly(), read)) << line;
                EXPECT_EQ(SettingsLine(-flags, 100 + colour, read), line);
                EXPECT_EQ(read.winrow, -flags) << line;
            }
}

// The reader on random bytes: it never fails and every value it takes is in range.
TEST(SettingsCodec, RandomFilesAlwaysGiveAUsableState) {
    std::mt19937 random(20261215);
    const std::string alphabet = "0123456789,,,.-+ :\r\n\tex1";
    for (int run = 0; run < 20000; ++run) {
        std::string file;
        int length = static_cast<int>(random() % 48);
        for (int i = 0; i < length; ++i)
            file += random() % 8 ? alphabet[random() % alphabet.size()]
                                 : static_cast<char>(random() % 256);
        Settings settings;
        ReadSettings(file, PrimaryOnly(), settings);
        ASSERT_GE(settings.iclr, 1) << file;
        ASSERT_LE(settings.iclr, 7) << file;
        ASSERT_GE(settings.ntraclock, 0) << file;
        ASSERT_LE(settings.ntraclock, 9) << file;
        ASSERT_TRUE(IsAlarmTime(settings.alarmtime)) << file;
        ASSERT_TRUE(PrimaryOnly().visible_on_a_monitor(settings.wincol, settings.winrow, 121, 40))
            << file;
    }
}

} // namespace
} // namespace vintrel
