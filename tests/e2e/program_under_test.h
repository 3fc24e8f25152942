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

// Windows form of a path from the build (Wine maps drive Z: to the Unix root).
std::wstring WindowsPath(const char* unix_path);
std::wstring ReadFileBytesAsText(const std::wstring& path); // bytes widened one by one
using testing_support::PathExists;

bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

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
    std::wstring exe; // the copy's path
};

// A fresh folder under the build tree for the running test, named after it (suite, test and
// suffix), holding those contents. A file that cannot be laid down fails the test.
ProgramFolder FreshProgramFolder(const ProgramFolderContents& contents = {});

class ProgramUnderTest {
  public:
    // Starts the program with its folder as the current folder.
    explicit ProgramUnderTest(const std::wstring& path);
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest(); // ends the process if it still runs

    HWND WaitForWindow(const std::wstring& title);
    // Waits for the process to end; its exit code, or STILL_ACTIVE on time-out.
    DWORD WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    DWORD process_id() const { return process_.dwProcessId; }

  private:
    PROCESS_INFORMATION process_{};
};

} // namespace e2e
