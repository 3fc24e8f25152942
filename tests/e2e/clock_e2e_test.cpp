// The real Vintrel.exe, copied into a fresh program folder and worked from outside.
#include "tests/e2e/face_on_screen.h"
#include "tests/e2e/program_under_test.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/mouse_input.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

namespace e2e {
namespace {

using testing_support::SendMouse;

// The default background: a fresh folder without a settings file is expected to start with this
// red.
const COLORREF kRed = RGB(220, 0, 0);

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

TEST(Clock, StartsBorderlessAtTheDefaultPlaceWithRoundedCorners) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window) << "no visible window titled Vintrel-OZ";

    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.left, DefaultClockColumn());
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(rect.right - rect.left, 121);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    // None of the caption, sizing frame or system menu bits may be set, so the window is a bare
    // popup.
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
    // WS_EX_TOOLWINDOW would keep the window off the taskbar, so it must be clear.
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "has a taskbar button";

    // GetWindowRgn copies into an existing region, so an empty one is made first and deleted after
    // use.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // COMPLEXREGION, not SIMPLEREGION, shows the outline is no plain rectangle: its corners are
    // cut.
    ASSERT_EQ(GetWindowRgn(window, region), COMPLEXREGION);
    RECT box{};
    GetRgnBox(region, &box);
    // The region's box is in window coordinates, so for the 121 by 40 window its right and bottom
    // edges are 120 and 39.
    EXPECT_EQ(box.right, 120);
    EXPECT_EQ(box.bottom, 39);
    DeleteObject(region);

    // On the screen: red inside, the desktop beyond the cut corners.
    ASSERT_TRUE(WaitUntil([&] {
        // The point (60, 2) lies on the background along the top edge; it is polled because the
        // first paint may come after the window appears.
        return testing_support::ReadScreen(rect.left + 60, rect.top + 2, 1, 1).at(0, 0) == kRed;
    })) << "the clock's background never showed";
    // The window's own top-left pixel lies outside the region, so the screen shows whatever stands
    // behind there, which must not be the red.
    auto corner = testing_support::ReadScreen(rect.left, rect.top, 1, 1);
    EXPECT_NE(corner.at(0, 0), kRed) << "the top-left corner is outside the region";
    auto inside = testing_support::ReadScreen(rect.left + 3, rect.top + 3, 1, 1);
    EXPECT_EQ(inside.at(0, 0), kRed);
}

TEST(Clock, DigitsOnTheScreenShowTheCurrentTime) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RECT rect = WindowRect(window);
    EXPECT_TRUE(WaitUntil([&] { return ShowsTheTimeOn(rect, kRed); }))
        << "screen shows " << testing::PrintToString(DigitsOnScreen(rect, kRed)) << ", time "
        << testing::PrintToString(TimeDigits());
    // A screenshot is saved only when the environment variable names a folder; the area adds 15
    // pixels of margin on the left, 5 above and 10 below.
    if (const char* folder = getenv("VINTREL_SCREENSHOTS")) { // tools/make-screenshots
        RECT area{rect.left - 15, rect.top - 5, rect.right, rect.bottom + 10};
        testing_support::SaveScreen((WindowsPath(folder) + L"\\clock.bmp").c_str(), area);
    }
}

// The visible tooltip window of that process, or nullptr.
HWND VisibleTooltip(DWORD process_id) {
    return testing_support::FindProcessWindowOfClass(process_id, L"tooltips_class32");
}

// Rests the mouse at a point of the clock; the balloon that shows within two seconds, or nullptr.
HWND HoverAndWaitForBalloon(DWORD process_id, const RECT& clock, POINT at) {
    HWND tip = nullptr;
    for (int step = 0; step < 4 && !tip; ++step) {
        // Four attempts, each polling 20 times at 100 ms, up to eight seconds in all; the x
        // position alternates by one pixel (step % 2), so each attempt moves the cursor to a new
        // place.
        SetCursorPos(clock.left + at.x + step % 2, clock.top + at.y);
        for (int wait = 0; wait < 20 && !tip; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            tip = VisibleTooltip(process_id);
        }
    }
    return tip;
}

TEST(Clock, HoveringOverADigitShowsTheDateBalloonTheMarginDoesNot) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RECT rect = WindowRect(window);
    // The point (3, 20) lies in the margin left of the first digit; no balloon may show there
    // during all four attempts.
    EXPECT_FALSE(HoverAndWaitForBalloon(clock.process_id(), rect, {3, 20}))
        << "the margin is no tool of the tooltip";
    HWND tip = HoverAndWaitForBalloon(clock.process_id(), rect, {40, 20});
    ASSERT_TRUE(tip) << "no balloon over the digits";
    EXPECT_TRUE(GetWindowLongW(tip, GWL_STYLE) & TTS_BALLOON);
    RECT balloon{};
    GetWindowRect(tip, &balloon);
    // A balloon with only the date would be about one text line high; more than 30 pixels means a
    // title line as well.
    EXPECT_GT(balloon.bottom - balloon.top, 30) << "a title line above the date";
    if (const char* folder = getenv("VINTREL_SCREENSHOTS")) { // tools/make-screenshots
        // Once the balloon is painted.
        Sleep(700);
        RECT area{rect.left - 400, rect.top - 5, rect.right, rect.bottom + 90};
        testing_support::SaveScreen((WindowsPath(folder) + L"\\balloon.bmp").c_str(), area);
    }
}

TEST(Clock, SeparatorBlinksOnceASecond) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SeparatorBlinks(window));
}

// Presses the left button at a point of the clock, moves the mouse by (dx, dy) and lets go,
// paced as a hand moves it, each event given time to reach the clock.
void Drag(const RECT& clock, POINT at, int dx, int dy) {
    SetCursorPos(clock.left + at.x, clock.top + at.y);
    // A move where the cursor now stands, so the press does not meet the cursor where an earlier
    // test left it (the drag then starts from there and ends off by the difference).
    SendMouse(MOUSEEVENTF_MOVE);
    Sleep(200);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(300);
    for (int step = 1; step <= 10; ++step) {
        // Ten equal steps; with dx = -200, step 5 stands 100 pixels left, and integer division
        // makes step 10 land exactly on dx, dy.
        SetCursorPos(clock.left + at.x + dx * step / 10, clock.top + at.y + dy * step / 10);
        SendMouse(MOUSEEVENTF_MOVE);
        Sleep(30);
    }
    Sleep(200);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

TEST(Clock, DragsWithTheLeftButtonOnTheBackgroundAndOnADigitAndSavesTheNewPlace) {
    const auto [folder, exe] = FreshProgramFolder();
    ProgramUnderTest clock(exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    struct Case {
        const char* where;
        POINT at;
    } cases[] = {{"between two digits", {31, 20}}, {"on a digit", {40, 20}}};
    for (const Case& c : cases) {
        RECT before = WindowRect(window);
        // Each case re-reads the window rectangle, so the second drag starts from where the first
        // one left the clock.
        Drag(before, c.at, -200, 150);
        EXPECT_TRUE(WaitUntil(
            [&] {
                RECT after = WindowRect(window);
                return after.left == before.left - 200 && after.top == before.top + 150;
            },
            std::chrono::seconds(15)))
            << c.where << ": now at " << WindowRect(window).left << "," << WindowRect(window).top;
    }
    // The place where the drags left it is saved, not the place it started at.
    const RECT dragged = WindowRect(window);
    // The settings are written as the program ends, so the file is read only after WaitForExit
    // returns.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
    // The expected line carries only the dragged row and column, so every other setting must still
    // have its default.
    EXPECT_EQ(kit::ReadWholeFile(folder + L"\\" + kSettingsFileName),
              SettingsFileLine({.winrow = dragged.top, .wincol = dragged.left}));
}

TEST(Clock, SecondCopyFromTheSamePathStopsWithABox) {
    const std::wstring path = FreshProgramFolder().exe;
    ProgramUnderTest first(path);
    HWND window = first.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    RECT before = WindowRect(window);

    ProgramUnderTest second(path);
    // The second launch from the same path should show a box titled Stop instead of a clock.
    HWND box = second.WaitForWindow(L"Stop");
    ASSERT_TRUE(box) << "no stop box from the second copy";
    EXPECT_EQ(MessageBoxText(box), L"Program Already Running");
    EXPECT_FALSE(FindProcessWindow(second.process_id(), kProgramName))
        << "the second copy made a clock";
    // Posting IDOK as a WM_COMMAND presses the box's OK button without moving the mouse or taking
    // the focus.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.WaitForExit(), 0u);

    // A zero timeout only polls: STILL_ACTIVE means the first copy is still running after the
    // second has quit.
    EXPECT_EQ(first.WaitForExit(std::chrono::milliseconds(0)), static_cast<DWORD>(STILL_ACTIVE));
    RECT after = WindowRect(window);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the running clock was moved";
}

TEST(Clock, CopyInAnotherFolderRunsBesideTheFirst) {
    // The distinct suffixes give two separate folders, and so two separate paths to the same
    // executable.
    ProgramUnderTest first(FreshProgramFolder({.suffix = L"1"}).exe);
    ProgramUnderTest second(FreshProgramFolder({.suffix = L"2"}).exe);
    EXPECT_TRUE(first.WaitForWindow(kProgramName));
    EXPECT_TRUE(second.WaitForWindow(kProgramName));
}

TEST(Clock, CloseRequestEndsTheProgramWithExitCodeZero) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

TEST(ErrorHandler, FatalKitErrorInAHandlerIsReportedAndEndsWithExitCodeZero) {
    const auto [folder, exe] =
        FreshProgramFolder({.executable = FATAL_DEMO_EXE, .file_name = L"demo.exe"});
    ProgramUnderTest demo(exe);
    HWND box = demo.WaitForWindow(L"Program Error");
    ASSERT_TRUE(box) << "no Program Error box";
    // The exact text names the undefined control and the window it belongs to; the log must also
    // contain it.
    const std::wstring text = L"Control: Image_X Of WinDemo Not defined. Program terminated.";
    EXPECT_EQ(MessageBoxText(box), text);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(demo.WaitForExit(), 0u);

    std::wstring log = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    EXPECT_NE(log.find(text), std::wstring::npos) << "ErrorLog.htm lacks the error";
    // The timer control whose handler raised the error must be named in the report as well.
    EXPECT_NE(log.find(L"tmrDemo"), std::wstring::npos) << "the report names the event's control";
    // A second failure appends a second report.
    ProgramUnderTest again(exe);
    HWND box2 = again.WaitForWindow(L"Program Error");
    ASSERT_TRUE(box2);
    PostMessageW(box2, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(again.WaitForExit(), 0u);
    std::wstring longer = ReadFileBytesAsText(folder + L"\\" + kErrorLogName);
    EXPECT_GT(longer.size(), log.size());
    // The earlier log must be an exact prefix of the longer one, so the second run added to the
    // file without changing what was there.
    EXPECT_EQ(longer.compare(0, log.size(), log), 0) << "the log is appended, not rewritten";
}

} // namespace
} // namespace e2e
