/*
 * Prepares every clock test. SetUp fixes the local time at 14:07:33 through the kit's time seam
 * and counts exclamation beeps and alarm calls in static counters. It then resets the whole state
 * and builds the clock. TearDown destroys the windows and clears the seams, so that no test sees
 * another's.
 */
#include "tests/app/clock_fixture.h"

#include "app/startup.h"
#include "app/tick.h"
#include "kit/image.h"
#include "kit/seams.h"
#include "kit/window.h"

namespace vintrel {

SYSTEMTIME ClockFixture::now{};
int ClockFixture::beeps = 0;
int ClockFixture::alarms = 0;

void ClockFixture::SetUp() {
    SetTime(14, 7, 33);
    beeps = 0;
    alarms = 0;
    // The lambda captures nothing; it reads the static now, so a later SetTime changes what the
    // clock sees.
    kit::SetLocalTimeSource([] { return now; });
    kit::SetBeepSink([](UINT type) {
        if (type == MB_ICONEXCLAMATION)
            ++beeps;
    });
    SetAlarmAction([] { ++alarms; });
    app = AppState{};
    BuildClock();
}

void ClockFixture::TearDown() {
    kit::DestroyAllWindows();
    kit::SetLocalTimeSource(nullptr);
    kit::SetBeepSink(nullptr);
    SetAlarmAction(nullptr);
}

void ClockFixture::SetTime(int hour, int minute, int second, int day, int month, int year,
                           int weekday0) {
    // Cleared first, so the fields not set here, such as milliseconds, are zero.
    now = {};
    now.wYear = static_cast<WORD>(year);
    now.wMonth = static_cast<WORD>(month);
    now.wDay = static_cast<WORD>(day);
    now.wDayOfWeek = static_cast<WORD>(weekday0);
    now.wHour = static_cast<WORD>(hour);
    now.wMinute = static_cast<WORD>(minute);
    now.wSecond = static_cast<WORD>(second);
}

HWND ClockFixture::Image(const wchar_t* name) const {
    return kit::ControlNamed(kWinMain, name).hwnd;
}

} // namespace vintrel
