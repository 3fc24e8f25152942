// "Vintrel.set" beside the real executable: read at start, written when the clock ends.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace e2e {
namespace {

class SettingsFile : public testing::Test {
  protected:
    void SetUp() override { program_ = FreshProgramFolder(); }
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

TEST_F(SettingsFile, SavedPlaceAndSettingsComeBackAndAreWrittenUnchanged) {
    Prepare("300,400,3,0,1,07:30:00,1,0,4");
    RunAndClose(400, 300);
    EXPECT_EQ(Saved(), "300,400,3,0,1,07:30:00,1,0,4");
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
// whatever is open above it: the settings changed since the start are written all the same.
TEST_F(SettingsFile, LogOffWritesTheSettingsWhateverWindowIsOpen) {
    struct Case {
        const char* label;
        std::function<bool(HWND clock, DWORD process_id)> open; // true once it is up
    };
    auto dialog = [](int from_bottom, const wchar_t* name) {
        return [=](HWND clock, DWORD process_id) {
            return ChooseTrayItemFromBottom(clock, from_bottom) &&
                   WaitUntil([&] { return FindProcessKitWindow(process_id, name) != nullptr; });
        };
    };
    const Case cases[] = {
        {"nothing open", [](HWND, DWORD) { return true; }},
        {"the tray menu", [](HWND clock, DWORD) { return PopUpTrayMenu(clock); }},
        {"the transparency dialog", dialog(kTransparencyFromBottom, L"WinTra")},
        {"the alarm dialog", dialog(kAlarmFromBottom, L"WinSetAlarm")},
        {"the system-time dialog", dialog(kSetTimeFromBottom, L"WinTime")},
        {"the system-time refusal's box over its dialog",
         [&](HWND clock, DWORD process_id) {
             if (!dialog(kSetTimeFromBottom, L"WinTime")(clock, process_id))
                 return false;
             std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a time Wine refuses
             HWND ok = FindWindowExW(FindProcessKitWindow(process_id, L"WinTime"), nullptr,
                                     L"Button", nullptr);
             PostMessageW(ok, BM_CLICK, 0, 0);
             return WaitUntil(
                 [&] { return testing_support::FindProcessBox(process_id) != nullptr; });
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        Prepare("30,500,1,0,0,06:00,1,0,0");
        ProgramUnderTest clock(program_.exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ChooseTrayItemFromTop(window, kGreenFromTop));
        ASSERT_TRUE(test.open(window, clock.process_id())) << "set-up: it did not open";
        ASSERT_TRUE(EndSessionAsLogOff());
        clock.WaitForExit(); // with 0 whether the clock ended itself or not: the file tells
        EXPECT_EQ(Saved(), "30,500,2,0,0,06:00,1,0,0") << "the green background is kept";
    }
}

} // namespace
} // namespace e2e
