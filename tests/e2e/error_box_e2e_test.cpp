// The error handler's stop box of a program of ours waits for the user.
#include "tests/e2e/program_under_test.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The error handler runs no handler of the program while its box shows: the demo's timer,
// which raised the error, keeps firing and the box stays until the user closes it.
TEST(ErrorBox, StaysOpenWhileTheTimerKeepsFiringUntilTheUserClosesIt) {
    std::wstring folder = FreshFolder(L"ErrorBox.StaysOpen");
    ProgramUnderTest demo(InstallCopy(WindowsPath(FATAL_DEMO_EXE), folder, L"demo.exe"));
    HWND box = demo.WaitForWindow(L"Program Error");
    ASSERT_TRUE(box) << "no Program Error box";
    Sleep(5000);
    EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the box went by itself";
    EXPECT_EQ(demo.WaitForExit(std::chrono::milliseconds(0)), static_cast<DWORD>(STILL_ACTIVE));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(demo.WaitForExit(), 0u);
    std::wstring log = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    size_t first = log.find(L"Not defined.");
    EXPECT_NE(first, std::wstring::npos);
    EXPECT_EQ(log.find(L"Not defined.", first + 1), std::wstring::npos) << "reported once";
}

// The session ends while a session-end handler raises an error: no box waits for the user who
// is logging off; the report is written and the process ends as the session end wants it.
TEST(ErrorBox, NoneShowsForAnErrorAtTheSessionEndWhichIsReportedAndTheProcessEnds) {
    std::wstring folder = FreshFolder(L"ErrorBox.AtTheSessionEnd");
    ProgramUnderTest demo(InstallCopy(WindowsPath(FATAL_DEMO_EXE), folder, L"EndSessionDemo.exe"));
    ASSERT_TRUE(demo.WaitForWindow(L"Fatal demo")) << "no demo window";
    const bool ended = EndSessionAsLogOff();
    EXPECT_FALSE(testing_support::FindProcessBox(demo.process_id(), L"Program Error"))
        << "a Program Error box waits";
    EXPECT_TRUE(ended) << "the session end did not finish";
    // Its exit code tells nothing: the platform ends a process left after the session with 0.
    EXPECT_NE(demo.WaitForExit(), static_cast<DWORD>(STILL_ACTIVE)) << "the process still runs";
    std::wstring log = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    EXPECT_NE(log.find(L"Control: Image_X Of WinDemo Not defined."), std::wstring::npos)
        << "log: " << testing::PrintToString(log);
}

} // namespace
} // namespace e2e
