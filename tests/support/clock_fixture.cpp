/*
 * Gives each clock test a fixed local time, counted exclamation beeps and counted alarms, all
 * installed as kit seams before the clock is built. Afterwards it removes them, the windows and
 * any settings folder. The seams are captureless lambdas, so the state they touch lives in static
 * members. Tests move the time with SetTime and may rebuild the clock from a settings line.
 */
#include "tests/support/clock_fixture.h"

#include "app/tick.h"
#include "kit/files.h"
#include "kit/image.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "program/startup.h"
#include "tests/support/program_names.h"

namespace vintrel {

using testing_support::kSettingsFileName;

SYSTEMTIME ClockFixture::now{};
int ClockFixture::beeps = 0;
int ClockFixture::alarms = 0;

void ClockFixture::SetUp() {
    // The time is set before the seams and the build, so the clock is first built at 14:07:33.
    SetTime(14, 7, 33);
    beeps = 0;
    alarms = 0;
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
    if (!settings_folder_.empty()) {
        // The file is deleted first because RemoveDirectoryW removes only an empty folder.
        DeleteFileW((settings_folder_ + L"\\" + kSettingsFileName).c_str());
        RemoveDirectoryW(settings_folder_.c_str());
        settings_folder_.clear();
        kit::SetProgramPath(L"");
    }
    kit::SetLocalTimeSource(nullptr);
    kit::SetBeepSink(nullptr);
    SetAlarmAction(nullptr);
}

void ClockFixture::SetTime(int hour, int minute, int second, int day, int month, int year,
                           int weekday0) {
    // Zeroing the structure first leaves the milliseconds at 0.
    now = {};
    now.wYear = static_cast<WORD>(year);
    now.wMonth = static_cast<WORD>(month);
    now.wDay = static_cast<WORD>(day);
    now.wDayOfWeek = static_cast<WORD>(weekday0);
    now.wHour = static_cast<WORD>(hour);
    now.wMinute = static_cast<WORD>(minute);
    now.wSecond = static_cast<WORD>(second);
}

void ClockFixture::RestartWithSettings(const std::string& line) {
    kit::DestroyAllWindows();
    wchar_t temp[MAX_PATH] = {};
    ASSERT_TRUE(GetTempPathW(MAX_PATH, temp));
    settings_folder_ = std::wstring(temp) + L"VintrelClockFixture";
    CreateDirectoryW(settings_folder_.c_str(), nullptr); // may be there from an earlier run
    // A failed ASSERT returns from this method without building the clock. The folder is already
    // recorded, so TearDown still removes it.
    ASSERT_TRUE(kit::WriteWholeFile(settings_folder_ + L"\\" + kSettingsFileName, line));
    kit::SetProgramPath(settings_folder_ + L"\\Vintrel.exe");
    app = AppState{};
    BuildClock();
}

HWND ClockFixture::Image(const wchar_t* name) const {
    return kit::ControlNamed(kWinMain, name).hwnd;
}

} // namespace vintrel
