/*
 * Lays down a fresh copy of the program in a per-test folder and drives it from outside as
 * end-to-end tests need. FreshProgramFolder fills the folder from ProgramFolderContents.
 * ProgramUnderTest or FakeTimeClock then starts the copy, directly or through faketime, and keeps
 * a process handle that the waits and the destructor use. When a start fails, that handle stays
 * null, so later waits return nullptr or STILL_ACTIVE at once. Failures are non-fatal gtest
 * failures, explained by what WindowsOf and ErrorLogIn gather, and WaitUntil's 50 ms polling
 * underlies every search for a window.
 */
#include "tests/e2e/program_under_test.h"

#include "tests/support/window_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace e2e {

namespace {

std::wstring FolderOf(const std::wstring& path) {
    // With no backslash, find_last_of gives npos and the whole path comes back; an empty path
    // gives an empty folder. For example, "C:\runs\S.T\Vintrel.exe" gives "C:\runs\S.T".
    return path.substr(0, path.find_last_of(L'\\'));
}

// A fresh, empty folder of that name under the build tree.
std::wstring FreshFolder(const std::wstring& name) {
    std::wstring folder = WindowsPath(E2E_RUNS_DIR) + L"\\" + name;
    // The runs folder is made first because CreateDirectoryW makes only one level; when it already
    // exists the call fails and nothing checks it.
    CreateDirectoryW(WindowsPath(E2E_RUNS_DIR).c_str(), nullptr);
    // Empties a folder left by an earlier run (files only; tests make no subfolders).
    WIN32_FIND_DATAW found;
    // The search also returns "." and "..", whose deletion simply fails.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring file = folder + L"\\" + found.cFileName;
            // DeleteFileW refuses read-only files, so a file a test left read-only is made normal
            // first.
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // When the folder survived from an earlier run this fails harmlessly, and the emptied folder
    // is reused.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool CopyInto(const std::wstring& folder, const std::wstring& file_name, const char* source) {
    // FALSE lets the copy overwrite a file of that name.
    return CopyFileW(WindowsPath(source).c_str(), (folder + L"\\" + file_name).c_str(), FALSE);
}

} // namespace

ProgramFolder FreshProgramFolder(const ProgramFolderContents& contents) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The folder name is "Suite.Test", plus ".suffix" when given: suite SettingsFile, test X and
    // suffix 3 give "SettingsFile.X.3". Each byte is widened as it stands.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::wstring folder_name(name.begin(), name.end());
    if (!contents.suffix.empty())
        folder_name += L"." + contents.suffix;
    ProgramFolder program{.folder = FreshFolder(folder_name)};
    bool laid_down = true;
    // GetLastError is read before anything else runs, since streaming the failure may overwrite
    // it. The failure is non-fatal, so every later step is still tried and reported.
    auto failed = [&](const std::string& what) {
        const DWORD error = GetLastError();
        ADD_FAILURE() << what << " (" << Utf8(program.folder)
                      << "): " << Utf8(SystemErrorText(error));
        laid_down = false;
    };
    if (!CopyInto(program.folder, contents.file_name, contents.executable))
        failed(std::string(contents.executable) + " was not copied into the test's folder");
    if (contents.settings &&
        !kit::WriteWholeFile(program.folder + L"\\" + kSettingsFileName, *contents.settings))
        failed("the settings file was not written");
    if (contents.alarm_sound && !CopyInto(program.folder, L"alarm.mp3", ALARM_SOUND))
        failed(std::string(ALARM_SOUND) + " was not copied into the test's folder");
    // exe stays empty unless every step succeeded, which makes the ProgramFolder false and makes a
    // ProgramUnderTest of it fail on the empty path.
    if (laid_down)
        program.exe = program.folder + L"\\" + contents.file_name;
    return program;
}

FILETIME LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // For a missing file the zeroed data is returned as the write time.
    EXPECT_TRUE(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        << "no file " << Utf8(path);
    return data.ftLastWriteTime;
}

FILETIME DateLongAgo(const std::wstring& path) {
    // The unset hour, minute and second fields are zero, so this is midnight on 1 January 2001,
    // which SystemTimeToFileTime treats as UTC.
    const SYSTEMTIME long_ago{.wYear = 2001, .wMonth = 1, .wDay = 1};
    FILETIME date{};
    SystemTimeToFileTime(&long_ago, &date);
    // FILE_WRITE_ATTRIBUTES is the access SetFileTime needs; OPEN_EXISTING keeps a missing file
    // from being created.
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "the prepared file cannot be dated";
    // The null arguments leave the creation and access times alone, so only the last write
    // changes.
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &date));
    CloseHandle(file);
    // The date is read back because a file system may keep a different value.
    const FILETIME dated = LastWritten(path);
    EXPECT_EQ(CompareFileTime(&dated, &date), 0) << "the prepared file kept its own date";
    return date;
}

std::string WindowsOf(DWORD process_id, const wchar_t* class_name) {
    std::string lines;
    for (HWND window : testing_support::VisibleWindowsOf(process_id)) {
        const std::wstring window_class = testing_support::ClassOf(window);
        if (class_name && window_class != class_name)
            continue;
        lines += "\n  " + testing_support::DescribeWindow(window);
        // "#32770" is the dialog class that message boxes use, so only boxes get their text
        // appended.
        if (window_class == L"#32770")
            lines += " saying \"" + Utf8(MessageBoxText(window)) + "\"";
    }
    // The leading space fits the result after labels such as "boxes:".
    return lines.empty() ? " none" : lines;
}

std::string ErrorLogIn(const std::wstring& folder) {
    const std::wstring log = folder + L"\\" + kErrorLogName;
    return PathExists(log) ? kit::ReadWholeFile(log) : "none"; // UTF-8 already
}

std::wstring ReadFileBytesAsText(const std::wstring& path) {
    const std::string bytes = kit::ReadWholeFile(path);
    std::wstring text;
    // Going through unsigned char keeps bytes above 127 from sign-extending: byte 0xE9 becomes
    // U+00E9, not U+FFE9. A multi-byte UTF-8 sequence becomes several characters.
    for (char byte : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return text;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is checked before the deadline, so one already true succeeds even with a zero
    // timeout, and the last check can come up to 50 ms after the deadline.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool EndSessionAsLogOff() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so the command lives in a mutable string.
    std::wstring command = L"wineboot.exe --end-session";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // True only when wineboot ended within 60 s; the handles are closed either way.
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& path) : folder_(FolderOf(path)) {
    if (path.empty()) {
        ADD_FAILURE() << "nothing to start: the program folder was not laid down";
        return;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The quoted path becomes the program's first argument even when it holds spaces.
    std::wstring command = L"\"" + path + L"\"";
    // The folder is passed as the current directory, so the program starts in its own folder.
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder_.c_str(), &startup, &process)) {
        ADD_FAILURE() << Utf8(path) << " did not start: " << Utf8(SystemErrorText(GetLastError()));
        return;
    }
    // Only the process handle is kept, for waits, the exit code and termination.
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    process_id_ = process.dwProcessId;
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& path, const FakeStart& start)
    : folder_(FolderOf(path)) {
    if (path.empty()) {
        ADD_FAILURE() << "nothing to start: the program folder was not laid down";
        return;
    }
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    // For example, local time "2020-03-05 05:11:55" and no overrides give /usr/bin/env
    // DONT_FAKE_MONOTONIC=1 /usr/bin/faketime "2020-03-05 05:11:55" /usr/bin/wine "path".
    const std::wstring overrides =
        start.dll_overrides.empty() ? L"" : L"WINEDLLOVERRIDES=" + wide(start.dll_overrides) + L" ";
    std::wstring line = L"/usr/bin/env DONT_FAKE_MONOTONIC=1 " + overrides +
                        L"/usr/bin/faketime \"" + wide(start.local_time) + L"\" /usr/bin/wine \"" +
                        path + L"\"";
    // A clock left by another test is not this one.
    const std::vector<HWND> up_before = FindProcessKitWindows(kAnyProcess, vintrel::kWinMain);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(),
                        &startup, &process)) {
        ADD_FAILURE() << "faketime did not start: " << Utf8(SystemErrorText(GetLastError()));
        return;
    }
    CloseHandle(process.hThread);
    // faketime's process cannot be waited on, so both handles go at once and the clock is reached
    // through its window instead.
    CloseHandle(process.hProcess);
    HWND clock = nullptr;
    // Only a main window missing from the snapshot taken before the start counts; if several
    // appear, the last one found is taken.
    if (!WaitUntil([&] {
            for (HWND window : FindProcessKitWindows(kAnyProcess, vintrel::kWinMain))
                if (std::ranges::find(up_before, window) == up_before.end())
                    clock = window;
            return clock != nullptr;
        })) {
        ADD_FAILURE() << "the clock started at " << start.local_time
                      << " never showed; boxes:" << WindowsOf(kAnyProcess, L"#32770")
                      << "\nerror log: " << ErrorLogIn(folder_);
        return;
    }
    // The clock's process is the one owning the window's thread.
    GetWindowThreadProcessId(clock, &process_id_);
    // These rights serve TerminateProcess in the destructor, the waits and GetExitCodeProcess.
    process_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE,
                           process_id_);
    // A null handle here leaves the object as one never started.
    if (!process_)
        ADD_FAILURE() << "the clock's process cannot be waited for: "
                      << Utf8(SystemErrorText(GetLastError()));
}

ProgramUnderTest::~ProgramUnderTest() {
    if (!process_)
        return;
    // A zero-timeout wait tells whether the process still runs; if so it is ended with exit code 1
    // and given up to 5 s to go before its handle is closed.
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
}

HWND ProgramUnderTest::WaitForWindow(const std::wstring& title, std::chrono::milliseconds timeout) {
    if (!process_)
        return nullptr; // the start has failed the test already
    HWND window = nullptr;
    // The lambda stores each search result, so on success window holds the found handle.
    if (WaitUntil([&] { return (window = FindProcessWindow(process_id_, title)); }, timeout))
        return window;
    // GetExitCodeProcess reports STILL_ACTIVE while the process runs, which is how running is told
    // from ended.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    ADD_FAILURE() << "no window titled \"" << Utf8(title) << "\" within "
                  << std::chrono::duration_cast<std::chrono::seconds>(timeout).count() << " s; "
                  << (code == STILL_ACTIVE
                          ? "the process still runs"
                          : "the process ended with exit code " + std::to_string(code))
                  << ", showing:" << WindowsOf(process_id_)
                  << "\nerror log: " << ErrorLogIn(folder_);
    return nullptr;
}

DWORD ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
    // With no process this returns STILL_ACTIVE, just as on a timeout.
    if (!process_ ||
        WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}


// Builds the same faketime command as the FakeStart constructor, but passes no current directory,
// so the clock inherits the test's. The first main window of any process is taken as the clock.
FakeTimeClock::FakeTimeClock(const std::wstring& exe, const char* start,
                             const std::string& dll_overrides) {
    // Only the wall clock is faked: the media layer times its playback by the monotonic clock
    // and plays nothing when that one jumps too.
    auto wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
    const std::wstring overrides =
        dll_overrides.empty() ? L"" : L"WINEDLLOVERRIDES=" + wide(dll_overrides) + L" ";
    std::wstring line = L"/usr/bin/env DONT_FAKE_MONOTONIC=1 " + overrides +
                        L"/usr/bin/faketime \"" + wide(start) + L"\" /usr/bin/wine \"" + exe +
                        L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "faketime did not start: " << Utf8(SystemErrorText(GetLastError()));
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!WaitUntil([&] {
            return (clock_ = FindProcessKitWindow(kAnyProcess, vintrel::kWinMain)) != nullptr;
        })) {
        ADD_FAILURE() << "the clock started at " << start
                      << " never showed; boxes:" << WindowsOf(kAnyProcess, L"#32770")
                      << "\nerror log: " << ErrorLogIn(exe.substr(0, exe.find_last_of(L'\\')));
        return;
    }
    GetWindowThreadProcessId(clock_, &process_id_);
    // A failed OpenProcess leaves process_ null; the destructor and WaitForExit check for that.
    process_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE,
                           process_id_);
}

FakeTimeClock::~FakeTimeClock() {
    if (process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
    if (process_)
        CloseHandle(process_);
}

DWORD FakeTimeClock::Quit() {
    // PostMessageW does not wait for the close to be handled; WaitForExit then allows up to 60 s.
    PostMessageW(clock_, WM_CLOSE, 0, 0);
    return WaitForExit();
}

DWORD FakeTimeClock::WaitForExit() {
    DWORD code = STILL_ACTIVE;
    // code stays STILL_ACTIVE when there is no handle or the wait times out.
    if (process_ && WaitForSingleObject(process_, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_, &code);
    return code;
}

} // namespace e2e
