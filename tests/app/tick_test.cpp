/*
 * Tests one clock tick at a time on the clock fixture. Each test sets the time, calls DrawClock,
 * and reads back the state: the pictures of the four digit images, whether the separator image is
 * visible, the beep and alarm counters, and app.ncount. Bitmaps takes a snapshot of each digit's
 * bitmap handle, so a handle that differs after a tick marks a digit that was drawn again. The
 * table-driven tests either reset the whole fixture for each case or reset the counters just
 * before the tick under test.
 */
#include "app/clock_window.h"
#include "app/logic/clock_text.h"
#include "app/tick.h"
#include "kit/image.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"

#include <map>
#include <set>

namespace vintrel {
namespace {

class TickTest : public ClockFixture {
  protected:
    bool SeparatorShown() const {
        // Reads the control's own WS_VISIBLE bit, which, unlike IsWindowVisible, stays set when a
        // parent window is hidden.
        return (GetWindowLongW(Image(kSeparatorImage), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    std::wstring Shown() const {
        std::wstring digits;
        for (const wchar_t* image : kDigitImages)
            digits += kit::Picture(kWinMain, image);
        return digits;
    }
    // The bitmap of each digit image: a new one means the picture was drawn again.
    std::map<std::wstring, HBITMAP> Bitmaps() const {
        std::map<std::wstring, HBITMAP> bitmaps;
        for (const wchar_t* image : kDigitImages)
            bitmaps[image] = testing_support::ControlBitmap(Image(image));
        return bitmaps;
    }
};

TEST_F(TickTest, BeforeTheFirstTickTheDigitsHaveNoPicture) {
    for (const wchar_t* image : kDigitImages)
        EXPECT_EQ(kit::Picture(kWinMain, image), L"") << image;
    // The separator has its picture and is visible before any tick, while the digits only get
    // theirs from the first tick.
    EXPECT_EQ(kit::Picture(kWinMain, kSeparatorImage), L"DEF");
    EXPECT_TRUE(SeparatorShown());
}

TEST_F(TickTest, FirstTickShowsAllDigitsBeepsOnceAndTestsTheAlarm) {
    // The alarm is on for the very minute set below, so the first tick fills every digit and also
    // tests the alarm once.
    app.lalarm = true;
    app.alarmtime = L"14:07";
    SetTime(14, 7, 33);
    DrawClock();
    EXPECT_EQ(Shown(), L"1ZEBRA4ZEBRA0ZEBRA7ZEBRA");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(alarms, 1);
    EXPECT_TRUE(SeparatorShown());
    EXPECT_EQ(app.ncount, 1);
}

TEST_F(TickTest, SeparatorBlinksWithEveryTick) {
    // The first tick shows the separator and each later tick flips it; ncount is 1 exactly while
    // the separator is shown.
    bool expected[] = {true, false, true, false, true};
    for (bool shown : expected) {
        DrawClock();
        EXPECT_EQ(SeparatorShown(), shown);
        EXPECT_EQ(app.ncount, shown ? 1 : 0);
    }
}

TEST_F(TickTest, ReplacesOnlyChangedDigitsBeepsOnHourUnitsAndTestsAlarmOnAnyChange) {
    // from and to hold the hour, minute and second; redrawn names the digit images expected to get
    // a new bitmap. A beep comes only when the hour units change: 10:15 to 20:15 changes only the
    // hour tens and does not beep, and a change of seconds alone draws nothing again.
    struct Case {
        const char* label;
        int from[3];
        int to[3];
        std::set<std::wstring> redrawn;
        int beeps;
    } cases[] = {
        {"12:59:59 to 13:00:00",
         {12, 59, 59},
         {13, 0, 0},
         {kDigitImages[1], kDigitImages[2], kDigitImages[3]},
         1},
        {"09:59 to 10:00",
         {9, 59, 30},
         {10, 0, 0},
         {kDigitImages[0], kDigitImages[1], kDigitImages[2], kDigitImages[3]},
         1},
        {"23:59 to 00:00",
         {23, 59, 59},
         {0, 0, 0},
         {kDigitImages[0], kDigitImages[1], kDigitImages[2], kDigitImages[3]},
         1},
        {"10:14 to 10:15", {10, 14, 59}, {10, 15, 0}, {kDigitImages[3]}, 0},
        {"10:15 set to 10:25", {10, 15, 10}, {10, 25, 10}, {kDigitImages[2]}, 0},
        {"10:15 set to 10:26", {10, 15, 10}, {10, 26, 10}, {kDigitImages[2], kDigitImages[3]}, 0},
        {"05:04 asleep until 05:14", {5, 4, 0}, {5, 14, 0}, {kDigitImages[2]}, 0},
        {"10:15 set to 11:15", {10, 15, 0}, {11, 15, 0}, {kDigitImages[1]}, 1},
        {"10:15 set to 20:15", {10, 15, 0}, {20, 15, 0}, {kDigitImages[0]}, 0},
        {"10:15:00 to 10:15:01", {10, 15, 0}, {10, 15, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh fixture for each case makes the from tick a first tick, so no bitmaps or
        // counters carry over from the case before.
        TearDown();
        SetUp();
        SetTime(c.from[0], c.from[1], c.from[2]);
        DrawClock();
        auto before = Bitmaps();
        beeps = 0;
        alarms = 0;
        app.lalarm = true;
        // The alarm is set to the target minute as HH:MM, the first five characters of the time
        // text. The check below expects it to ring exactly when some digit changed.
        app.alarmtime = TimeText(c.to[0], c.to[1], 0).substr(0, 5);
        SetTime(c.to[0], c.to[1], c.to[2]);
        DrawClock();

        auto after = Bitmaps();
        for (const wchar_t* image : kDigitImages)
            EXPECT_EQ(before[image] != after[image], c.redrawn.count(image) == 1) << image;
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(alarms, c.redrawn.empty() ? 0 : 1) << "alarm " << app.alarmtime.c_str();
        std::wstring expected = TimeText(c.to[0], c.to[1], c.to[2]);
        // TimeText gives HH:MM:SS, so positions 0, 1, 3 and 4 are the four digits; position 2 is
        // the colon.
        EXPECT_EQ(Shown(), std::wstring(1, expected[0]) + L"ZEBRA" + expected[1] + L"ZEBRA" +
                               expected[3] + L"ZEBRA" + expected[4] + L"ZEBRA");
    }
}

TEST_F(TickTest, AlarmNeedsTheSwitchAndTheMinute) {
    struct Case {
        bool on;
        const wchar_t* alarm;
        int alarms;
    } cases[] = {
        {false, L"10:15", 0}, {true, L"10:15", 1}, {true, L"10:15:30", 1}, {true, L"10:16", 0},
        {true, L"10:1", 1},   {true, L"", 1},      {true, L"0:15", 0},
    };
    // At 10:15, '10:15:30', the shorter '10:1' and the empty text all ring, while '0:15' and
    // '10:16' do not.
    for (const Case& c : cases) {
        SetTime(10, 14, 59);
        DrawClock();
        alarms = 0;
        app.lalarm = c.on;
        app.alarmtime = c.alarm;
        SetTime(10, 15, 0);
        DrawClock();
        EXPECT_EQ(alarms, c.alarms) << "on " << c.on << " alarm '" << c.alarm << "'";
    }
}

TEST_F(TickTest, EmptyAlarmTimeRingsAtEveryMinuteChange) {
    app.lalarm = true;
    app.alarmtime = L"";
    DrawClock();
    SetTime(14, 8, 0);
    DrawClock();
    SetTime(14, 8, 1);
    DrawClock();
    EXPECT_EQ(alarms, 2);
}

// A hand-edited file whose alarm time is no time: the alarm is off, nothing rings at the default.
TEST_F(TickTest, AlarmTimeFromTheFileThatIsNoTimeNeverRings) {
    const std::string unreadable[] = {"7:30", "99:99", "", std::string(3000, '7')};
    for (const std::string& time : unreadable) {
        SCOPED_TRACE("alarm time '" + time.substr(0, 16) + "'");
        // Only the alarm-time field of the settings line varies. Each unreadable value leaves the
        // default 05:12 in place with the switch off.
        RestartWithSettings("5,100,1,0,0," + time + ",1,0,0");
        EXPECT_EQ(app.alarmtime, L"05:12");
        EXPECT_FALSE(app.lalarm);
        EXPECT_FALSE(MenuItemTicked(L"mAlarm"));
        SetTime(5, 11, 59);
        DrawClock();
        alarms = 0;
        SetTime(5, 12, 0);
        DrawClock();
        EXPECT_EQ(alarms, 0);
    }
}

} // namespace
} // namespace vintrel
