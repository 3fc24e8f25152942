// The error handler's stop box of a program of ours waits for the user.
#include "tests/e2e/program_under_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The error handler runs no handler of the program while its box shows: the demo's timer,
// which raised the error, keeps firing and the box stays until the user closes it.
TEST(ErrorBox, StaysOpenWhileTheTimerKeepsFiringUntilTheUserClosesIt) {
    const auto [folder, exe] =
        FreshProgramFolder({.executable = FATAL_DEMO_EXE, .file_name = L"demo.exe"});
    ProgramUnderTest demo(exe);
    HWND box = demo.WaitForWindow(L"Program Error");
    ASSERT_TRUE(box) << "no Program Error box";
    Sleep(5000); // the demo's timer fires again and again meanwhile
    EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went by itself";
    EXPECT_EQ(demo.WaitForExit(std::chrono::milliseconds(0)), static_cast<DWORD>(STILL_ACTIVE));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(demo.WaitForExit(), 0u);
    std::wstring log = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    size_t first = log.find(L"Not defined.");
    EXPECT_NE(first, std::wstring::npos);
    EXPECT_EQ(log.find(L"Not defined.", first + 1), std::wstring::npos) << "reported once";
}

// The session ends while the first window's session-end handler raises an error: no box waits
// for the user who is logging off, the report is written, and the later window's session-end
// handler still runs; its own error is reported too.
TEST(ErrorBox, NoneShowsForAnErrorAtTheSessionEndWhichIsReportedAndTheLaterHandlersStillRun) {
    const auto [folder, exe] =
        FreshProgramFolder({.executable = FATAL_DEMO_EXE, .file_name = L"EndSessionDemo.exe"});
    ProgramUnderTest demo(exe);
    ASSERT_TRUE(demo.WaitForWindow(L"Fatal demo")) << "no demo window";
    // Watched for while the session end runs: once it has returned, the platform has ended the
    // process and any box with it.
    std::future<bool> session_end = std::async(std::launch::async, EndSessionAsLogOff);
    bool box_shown = false;
    while (!box_shown && session_end.wait_for(20ms) != std::future_status::ready)
        box_shown = testing_support::FindProcessBox(demo.process_id(), L"Program Error") != nullptr;
    EXPECT_FALSE(box_shown) << "a Program Error box waits";
    EXPECT_TRUE(session_end.get()) << "the session end did not finish";
    std::wstring log = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    for (const wchar_t* error : {L"Control: Image_X Of WinDemo Not defined.",
                                 L"Control: Image_Y Of WinLater Not defined."})
        EXPECT_NE(log.find(error), std::wstring::npos)
            << "not reported: " << testing::PrintToString(std::wstring(error))
            << "\nlog: " << testing::PrintToString(log);
    EXPECT_TRUE(PathExists(folder + L"\\SessionEnd.txt"))
        << "the later window's session-end handler did not run";
}

} // namespace
} // namespace e2e
