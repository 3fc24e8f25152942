#pragma once
// Builds the real, hidden clock window for in-process tests, with the local time, the beep and
// the alarm replaced by test doubles.
#include "app/state.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace vintrel {

class ClockFixture : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The fake clock reads this time.
    static void SetTime(int hour, int minute, int second, int day = 5, int month = 3,
                        int year = 2020, int weekday0 = 4);
    HWND Image(const wchar_t* name) const;
    // Builds the clock anew from a program folder of its own whose "Vintrel.set" holds the line.
    void RestartWithSettings(const std::string& line);

    static SYSTEMTIME now;
    static int beeps;
    static int alarms;

  private:
    std::wstring settings_folder_;
};

} // namespace vintrel
