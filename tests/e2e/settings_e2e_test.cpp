// "Vintrel.set" beside the real executable: read at start, written when the clock ends.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace e2e {
namespace {

class SettingsFile : public testing::Test {
  protected:
    void SetUp() override {
        program_ = FreshProgramFolder();
        ASSERT_TRUE(program_);
    }
    std::wstring SettingsPath() const { return program_.folder + L"\\" + kSettingsFileName; }
    void Prepare(const char* line, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const {
        ASSERT_TRUE(kit::WriteWholeFile(SettingsPath(), line));
        SetFileAttributesW(SettingsPath().c_str(), attributes);
    }
    std::string Saved() const { return kit::ReadWholeFile(SettingsPath()); }
    // Starts the clock, checks where it stands, ends it by a close request.
    void RunAndClose(int expected_left, int expected_top) const {
        ProgramUnderTest clock(program_.exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, expected_left);
        EXPECT_EQ(rect.top, expected_top);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(clock.WaitForExit(), 0u);
    }

    ProgramFolder program_;
};

TEST_F(SettingsFile, WithoutAFileTheDefaultsAreUsedAndWrittenAtQuit) {
    RunAndClose(DefaultClockColumn(), 5);
    EXPECT_EQ(Saved(), SettingsFileLine({.wincol = DefaultClockColumn()}));
    EXPECT_FALSE(PathExists(SettingsPath() + L".new")) << "no temporary file left";
}

// The line comes back as it was, and it is the clock that wrote it: the prepared file is dated
// long ago, the file after the quit today.
TEST_F(SettingsFile, SavedPlaceAndSettingsComeBackAndAreWrittenUnchanged) {
    Prepare("300,400,3,0,1,07:30:00,1,0,4");
    const FILETIME prepared = DateLongAgo(SettingsPath());
    RunAndClose(400, 300);
    EXPECT_EQ(Saved(), "300,400,3,0,1,07:30:00,1,0,4");
    const FILETIME saved = LastWritten(SettingsPath());
    EXPECT_EQ(CompareFileTime(&prepared, &saved), -1) << "the clock did not write the file";
}

TEST_F(SettingsFile, NegativePositionIsWrittenSigned) {
    Prepare("-10,18446744073709551606,2.7,1,0,05:12,0,1,22");
    RunAndClose(-10, -10);
    EXPECT_EQ(Saved(), "-10,-10,2,1,0,05:12,0,1,9");
}

TEST_F(SettingsFile, ReadOnlyFileIsReadButNeverReplaced) {
    Prepare("20,400,2.7,0,0,05:12,0,0,0", FILE_ATTRIBUTE_READONLY);
    RunAndClose(400, 20);
    EXPECT_EQ(Saved(), "20,400,2.7,0,0,05:12,0,0,0");
    SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// An editor, a backup tool or an indexer holds the file open, sharing reading and writing but
// not deletion: the file cannot be replaced, and is written over in place.
TEST_F(SettingsFile, FileHeldOpenByAnotherProgramIsWrittenInPlace) {
    Prepare("300,400,3,0,1,07:30:00,1,0,4\r\n");
    HANDLE held =
        CreateFileW(SettingsPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    RunAndClose(400, 300);
    EXPECT_EQ(Saved(), "300,400,3,0,1,07:30:00,1,0,4") << "the line without its line end";
    EXPECT_FALSE(PathExists(SettingsPath() + L".new")) << "no temporary file left";
    CloseHandle(held);
}

TEST_F(SettingsFile, HiddenFileIsNeitherReadNorReplaced) {
    Prepare("20,400,3,0,0,05:12,0,0,0", FILE_ATTRIBUTE_HIDDEN);
    RunAndClose(DefaultClockColumn(), 5);
    EXPECT_EQ(Saved(), "20,400,3,0,0,05:12,0,0,0");
    SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(SettingsFile, BrokenFileNeverStopsTheClock) {
    Prepare("5,100,8,0,0,,0,0,99");
    RunAndClose(100, 5);
    EXPECT_EQ(Saved(), "5,100,1,0,0,05:12,0,0,9");
}

// An alarm time that is no time reads as the default time with the alarm switched off.
TEST_F(SettingsFile, AlarmTimeThatIsNoTimeComesBackAsTheDefaultWithTheAlarmOff) {
    const std::string unreadable[] = {"7:30", "99:99", "", std::string(3000, '7')};
    for (const std::string& time : unreadable) {
        SCOPED_TRACE("alarm time '" + time.substr(0, 16) + "'");
        Prepare(("5,100,1,0,0," + time + ",1,0,0").c_str());
        RunAndClose(100, 5);
        EXPECT_EQ(Saved(), "5,100,1,0,0,05:12,0,0,0");
    }
}

TEST_F(SettingsFile, EndOfTheSessionWritesTheSettingsToo) {
    Prepare("30,500,4,0,0,06:00,1,0,0");
    ProgramUnderTest clock(program_.exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    DeleteFileW(SettingsPath().c_str());
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                        &answer);
    EXPECT_TRUE(answer) << "the clock agrees to end the session";
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000, &answer);
    EXPECT_EQ(clock.WaitForExit(), 0u);
    EXPECT_EQ(Saved(), "30,500,4,0,0,06:00,1,0,0");
}

// The platform's own end of the session reaches every top-level window of the clock at once,
// whatever is open above it: the settings changed since the start are written all the same. The
// alarm window and the media window's report of a missing sound file open at the alarm minute,
// so those clocks start by faketime just before it.
TEST_F(SettingsFile, LogOffWritesTheSettingsWhateverWindowIsOpen) {
    using namespace std::chrono_literals;
    struct Case {
        const char* label;
        std::function<bool(HWND clock, DWORD process_id)> open; // true once it is up
        const char* fake_start = nullptr; // the local time faketime starts it at, else the real one
        bool alarm_sound = false;
    };
    auto dialog = [](int from_bottom, const wchar_t* name) {
        return [=](HWND clock, DWORD process_id) {
            return OpenDialogFromTray(clock, process_id, from_bottom, name) != nullptr;
        };
    };
    const Case cases[] = {
        {"nothing open", [](HWND, DWORD) { return true; }},
        {"the tray menu", [](HWND clock, DWORD) { return PopUpTrayMenu(clock); }},
        {"the transparency dialog", dialog(kTransparencyFromBottom, L"WinTra")},
        {"the alarm dialog", dialog(kAlarmFromBottom, L"WinSetAlarm")},
        {"the system-time dialog", dialog(kSetTimeFromBottom, L"WinTime")},
        {"the system-time refusal's box over its dialog",
         [](HWND clock, DWORD process_id) {
             return RefuseSystemTime(clock, process_id) != nullptr;
         }},
        {"the alarm window",
         [](HWND, DWORD process_id) {
             return WaitUntil(
                 [&] { return FindProcessKitWindow(process_id, L"WinAlarm") != nullptr; }, 90s);
         },
         kJustBeforeTheAlarm, true},
        {"the media window's report of the missing sound file",
         [](HWND, DWORD process_id) { return WaitForMediaReport(process_id) != nullptr; },
         kJustBeforeTheAlarm, false},
    };
    int run = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const ProgramFolder program =
            FreshProgramFolder({.suffix = std::to_wstring(++run),
                                .settings = AlarmOnSettingsLine({.winrow = 30, .wincol = 500}),
                                .alarm_sound = test.alarm_sound});
        ASSERT_TRUE(program);
        std::optional<ProgramUnderTest> clock;
        if (test.fake_start)
            clock.emplace(program.exe, FakeStart{test.fake_start});
        else
            clock.emplace(program.exe);
        HWND window = clock->WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ChooseTrayItemFromTop(window, kGreenFromTop));
        ASSERT_TRUE(test.open(window, clock->process_id())) << "set-up: it did not open";
        ASSERT_TRUE(EndSessionAsLogOff());
        // With 0 whether the clock ended itself or not: the file tells.
        clock->WaitForExit();
        EXPECT_EQ(kit::ReadWholeFile(program.folder + L"\\" + kSettingsFileName),
                  AlarmOnSettingsLine({.winrow = 30, .wincol = 500, .iclr = 2}))
            << "the green background is kept";
    }
}

} // namespace
} // namespace e2e
