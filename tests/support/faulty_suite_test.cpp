// Suites with the faults that the wrapper of every suite (cmake/run_gtest.cmake) must catch, each
// chosen by a filter or an argument. ctest runs them through that wrapper and passes only when it
// fails each of them for its own reason (tests/support/expect_faulty_suites_fail.cmake).
//   EndsEarly.*                  a command raises an error of the kit: its error handler shows
//                                its stop box, which the tests' box answerer closes like any box,
//                                and ends the process with exit code 0 before the summary
//   --end-before-the-tests       the process ends with code 0 before GoogleTest starts, as a kit
//                                exit during set-up
//   FailsThenEndsWithCodeZero.*  a test passes and one fails, and the process ends with code 0
//                                after the summary
//   DeathTestFirst.*             a death test, then the process ends with code 0 in the next test
//   Hangs.*                      never ends, and has started a copy that never ends either
//   Crashes.*                    writes through a null pointer
#include "kit/error_handler.h"
#include "kit/image.h"
#include "tests/support/menu_item.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool ProgramArgumentGiven(std::wstring_view argument) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool given = std::find(arguments + 1, arguments + count, argument) != arguments + count;
    LocalFree(arguments);
    return given;
}

// Before GoogleTest starts: "--end-before-the-tests" ends the process as a kit exit does,
// "--hang-before-the-tests" (the copy that Hangs.* starts) never returns.
[[maybe_unused]] const bool arguments_before_the_tests_handled = [] {
    if (ProgramArgumentGiven(L"--end-before-the-tests"))
        ExitProcess(0);
    if (ProgramArgumentGiven(L"--hang-before-the-tests"))
        Sleep(INFINITE);
    return true;
}();

// Ends the process with exit code 0 at its end, after GoogleTest's summary, once armed.
struct EndsWithCodeZero {
    bool armed = false;
    ~EndsWithCodeZero() {
        if (armed)
            ExitProcess(0);
    }
} ends_with_code_zero;

TEST(EndsEarly, RunsBeforeTheError) {
    SUCCEED();
}

TEST(EndsEarly, RaisesAnErrorOfTheKit) {
    const vintrel::AnsweredBox box = vintrel::AnswerBoxDuring(
        [] { kit::Guarded([] { kit::SetPicture(L"WinNone", L"Image_X", L"DEF"); }); });
    ADD_FAILURE() << "the error handler returned; box shown: " << box.shown;
}

TEST(EndsEarly, NeverRuns) {
    ADD_FAILURE() << "ran after the error handler ended the process";
}

// One test passes, so that the summary is not that of no test run.
TEST(FailsThenEndsWithCodeZero, Passes) {
    SUCCEED();
}

TEST(FailsThenEndsWithCodeZero, Fails) {
    ends_with_code_zero.armed = true;
    ADD_FAILURE() << "a failure that GoogleTest's summary reports";
}

// The code of the child's exit, one that no exit of the kit has.
constexpr UINT kChildEnded = 42;

TEST(DeathTestFirst, PassesInAProcessOfItsOwn) {
    EXPECT_EXIT(ExitProcess(kChildEnded), testing::ExitedWithCode(kChildEnded), "");
}

TEST(DeathTestFirst, ThenTheProcessEnds) {
    ExitProcess(0);
}

TEST(Hangs, AndSoDoesTheCopyItStarted) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(path) + L"\" --hang-before-the-tests";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION copy{};
    ASSERT_TRUE(CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &copy))
        << "GetLastError() = " << GetLastError();
    CloseHandle(copy.hThread);
    CloseHandle(copy.hProcess);
    std::printf("started a copy of the suite, process %lu\n", copy.dwProcessId);
    std::fflush(stdout);
    Sleep(INFINITE);
}

TEST(Crashes, WritingThroughANullPointer) {
    *static_cast<volatile int*>(nullptr) = 1;
}

} // namespace
