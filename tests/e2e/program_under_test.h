#pragma once
// Drives a copy of a program of ours from outside, as a user would: a fresh program folder,
// its windows found by title, its boxes answered, its exit code read.
#include "app/state.h"
#include "kit/files.h"
#include "tests/support/box_text.h"
#include "tests/support/default_column.h"
#include "tests/support/path_exists.h"
#include "tests/support/process_window.h"
#include "tests/support/program_names.h"
#include "tests/support/settings_line.h"
#include "tests/support/system_error_text.h"
#include "tests/support/utf8.h"
#include "tests/support/windows_path.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace e2e {

using testing_support::DefaultClockColumn;
using testing_support::kErrorLogName;
using testing_support::kProgramName;
using testing_support::kSettingsFileName;
using testing_support::SettingsFileLine;

// The settings of a clock with the alarm on at 05:12, the other fields as given, and the local
// time a few seconds before that minute at which faketime starts such a clock.
inline std::string AlarmOnSettingsLine(vintrel::Settings others = {
                                           .wincol = DefaultClockColumn()}) {
    others.alarmtime = L"05:12";
    others.lalarm = true;
    return SettingsFileLine(others);
}
constexpr const char* kJustBeforeTheAlarm = "2020-03-05 05:11:55";

using testing_support::WindowsPath;
std::wstring ReadFileBytesAsText(const std::wstring& path); // bytes widened one by one
using testing_support::PathExists;

bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

using testing_support::FindProcessBox;
using testing_support::FindProcessKitWindow;
using testing_support::FindProcessKitWindows;
using testing_support::FindProcessWindow;
using testing_support::kAnyProcess;
using testing_support::MessageBoxText;

// Ends the session as a log-off does (Wine's wineboot --end-session): process by process, all
// top-level windows of the process are sent WM_QUERYENDSESSION at once, in no order to rely on,
// and once all have answered, WM_ENDSESSION at once; whichever window hears it first must do the
// process's work. A process still running after that is ended with exit code 0, so only what
// the program left behind tells whether it ended itself. True once it has run.
bool EndSessionAsLogOff();

// What a test lays down in its program folder.
struct ProgramFolderContents {
    const char* executable = VINTREL_EXE; // the build's program, copied in
    std::wstring file_name = L"Vintrel.exe";
    std::wstring suffix;                 // tells apart the folders of a test that makes several
    std::optional<std::string> settings; // the bytes of a "Vintrel.set" laid down
    bool alarm_sound = false;            // the alarm's sound as "alarm.mp3"
};

struct ProgramFolder {
    std::wstring folder;
    std::wstring exe; // the copy's path; empty when the folder could not be laid down
    // False when the folder could not be laid down: the test has failed, and stops.
    explicit operator bool() const { return !exe.empty(); }
};

// A fresh folder under the build tree for the running test, named after it (suite, test and
// suffix), holding those contents. Where anything cannot be laid down the test fails, saying
// why, and the folder comes back without its exe: a ProgramUnderTest of it starts nothing and
// gives no window at once, so the test stops at its check of the window; a test that uses the
// folder otherwise stops on its own check (ASSERT_TRUE(program)).
ProgramFolder FreshProgramFolder(const ProgramFolderContents& contents = {});

// What a window that never showed leaves to tell: the process's visible top-level windows (class,
// title, and a box's message), or those of that class of any process; and the program folder's
// error log if there is one. One line each.
std::string WindowsOf(DWORD process_id, const wchar_t* class_name = nullptr);
std::string ErrorLogIn(const std::wstring& folder);
// The file's last write; a missing file fails the test.
FILETIME LastWritten(const std::wstring& path);
// Dates the file's last write to the start of 2001, which no write of today's keeps; that date.
// A file that cannot be dated fails the test.
FILETIME DateLongAgo(const std::wstring& path);
using testing_support::Utf8;
// The system's text for a Win32 error code, without its line end.
using testing_support::SystemErrorText;

// A start by faketime at a chosen local time ("2020-03-05 05:11:30"), from which the program runs
// on. Only the wall clock is faked: the media layer times its playback by the monotonic clock and
// plays nothing when that one jumps too.
struct FakeStart {
    std::string local_time;
    std::string dll_overrides; // Wine's WINEDLLOVERRIDES for the program alone; empty: the run's
};

class ProgramUnderTest {
  public:
    // Starts the program with its folder as the current folder. A program that cannot be started
    // (or an empty path, of a folder not laid down) fails the test, saying why.
    explicit ProgramUnderTest(const std::wstring& path);
    // Starts the clock by faketime. Its process is found through its window (faketime's own
    // process is a Linux one that Wine cannot wait for), so this waits for the clock to show; a
    // start that fails, or a clock that shows no window, fails the test, saying why, and the
    // program then counts as never started.
    ProgramUnderTest(const std::wstring& path, const FakeStart& start);
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest(); // ends the process if it still runs

    // The process's visible top-level window of that title, once it shows; nullptr at once when
    // the program never started. When it does not show in time the test fails, saying whether
    // the process still runs or its exit code, which windows it shows instead (a stop box, say)
    // and its error log.
    HWND WaitForWindow(const std::wstring& title,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Waits for the process to end; its exit code, or STILL_ACTIVE on time-out.
    DWORD WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    DWORD process_id() const { return process_id_; }

  private:
    std::wstring folder_;
    HANDLE process_ = nullptr;
    DWORD process_id_ = 0;
};

// The clock started by faketime at a chosen local time ("2020-03-05 05:11:30"), its folder the
// current one. The process is found through its window (faketime's own process is a Linux one
// that Wine cannot wait for). A start that fails, or a clock that shows no window, fails the
// test, saying why; clock() is then nullptr.
class FakeTimeClock {
  public:
    // dll_overrides: Wine's WINEDLLOVERRIDES for the clock alone, or empty for the run's own.
    FakeTimeClock(const std::wstring& exe, const char* start,
                  const std::string& dll_overrides = "");
    FakeTimeClock(const FakeTimeClock&) = delete;
    FakeTimeClock& operator=(const FakeTimeClock&) = delete;
    ~FakeTimeClock(); // ends the process if it still runs

    HWND clock() const { return clock_; }
    DWORD process_id() const { return process_id_; }
    // Quits by a close request, as from the taskbar; the exit code, or STILL_ACTIVE.
    DWORD Quit();
    // The exit code, or STILL_ACTIVE when it still runs after a minute.
    DWORD WaitForExit();

  private:
    HWND clock_ = nullptr;
    DWORD process_id_ = 0;
    HANDLE process_ = nullptr;
};

} // namespace e2e
