#include "tests/e2e/program_under_test.h"

#include <gtest/gtest.h>

#include <thread>

namespace e2e {

std::wstring WindowsPath(const char* unix_path) {
    std::wstring path = L"Z:";
    for (const char* c = unix_path; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return path;
}

namespace {

// A fresh, empty folder of that name under the build tree.
std::wstring FreshFolder(const std::wstring& name) {
    std::wstring folder = WindowsPath(E2E_RUNS_DIR) + L"\\" + name;
    CreateDirectoryW(WindowsPath(E2E_RUNS_DIR).c_str(), nullptr);
    // Empties a folder left by an earlier run (files only; tests make no subfolders).
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring file = folder + L"\\" + found.cFileName;
            SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file.c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

bool CopyInto(const std::wstring& folder, const std::wstring& file_name, const char* source) {
    return CopyFileW(WindowsPath(source).c_str(), (folder + L"\\" + file_name).c_str(), FALSE);
}

} // namespace

ProgramFolder FreshProgramFolder(const ProgramFolderContents& contents) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::wstring folder_name(name.begin(), name.end());
    if (!contents.suffix.empty())
        folder_name += L"." + contents.suffix;
    ProgramFolder program{.folder = FreshFolder(folder_name)};
    program.exe = program.folder + L"\\" + contents.file_name;
    if (!CopyInto(program.folder, contents.file_name, contents.executable))
        ADD_FAILURE() << contents.executable << " was not copied into the test's folder";
    if (contents.settings &&
        !kit::WriteWholeFile(program.folder + L"\\" + kSettingsFileName, *contents.settings))
        ADD_FAILURE() << "the settings file was not written";
    if (contents.alarm_sound && !CopyInto(program.folder, L"alarm.mp3", ALARM_SOUND))
        ADD_FAILURE() << ALARM_SOUND << " was not copied into the test's folder";
    return program;
}

std::wstring ReadFileBytesAsText(const std::wstring& path) {
    const std::string bytes = kit::ReadWholeFile(path);
    std::wstring text;
    for (char byte : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return text;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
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
    std::wstring command = L"wineboot.exe --end-session";
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

ProgramUnderTest::ProgramUnderTest(const std::wstring& path) {
    std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring command = L"\"" + path + L"\"";
    CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                   folder.c_str(), &startup, &process_);
}

ProgramUnderTest::~ProgramUnderTest() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND ProgramUnderTest::WaitForWindow(const std::wstring& title) {
    HWND window = nullptr;
    WaitUntil([&] { return (window = FindProcessWindow(process_.dwProcessId, title)) != nullptr; });
    return window;
}

DWORD ProgramUnderTest::WaitForExit(std::chrono::milliseconds timeout) {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) !=
        WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

} // namespace e2e
