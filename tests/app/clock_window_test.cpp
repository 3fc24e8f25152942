/*
 * Tests the built clock window through the shared fixture. It covers the default place, size,
 * style and title, the defaults set when no settings file is read, the rounded region, the layout
 * of the face images, the tooltip, and the background colour read from the settings. A death test
 * runs the start handler in a child process to check that the first tick happens there and that a
 * tick showing four new digits loads GDI+ once. ProgramFolder is checked on its own at the end.
 */
#include "app/clock_window.h"
#include "app/tick.h"
#include "kit/image.h"
#include "kit/main_window.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "program/startup.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/default_column.h"
#include "tests/support/gdiplus_loads.h"
#include "tests/support/program_names.h"

#include <commctrl.h>

#include <cstdio>

namespace vintrel {
namespace {

using ClockWindowTest = ClockFixture;
using ClockStartDeathTest = ClockFixture;
// The exit codes of a death test's child: its check held, or not. The kit ends every process with
// code 0, so the check that held has a code of its own, which a kit exit in the child cannot pass
// for.
constexpr UINT kChildChecked = 42;
constexpr UINT kChildFailed = 1;

using testing_support::GdiplusLoadsDuring;

// The window is 121 by 40 at the default column and row 5; WS_CLIPSIBLINGS is masked out, so only
// WS_POPUP has to be left.
TEST_F(ClockWindowTest, DefaultPlaceSizeStyleAndTitle) {
    RECT rect{};
    GetWindowRect(app.hwin, &rect);
    EXPECT_EQ(rect.left, testing_support::DefaultClockColumn());
    EXPECT_EQ(rect.top, 5);
    EXPECT_EQ(rect.right - rect.left, 121);
    EXPECT_EQ(rect.bottom - rect.top, 40);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(app.hwin, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(GetWindowLongW(app.hwin, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), 0);
    EXPECT_FALSE(IsWindowVisible(app.hwin)) << "shown only by activation";
    wchar_t title[64] = {};
    GetWindowTextW(app.hwin, title, 64);
    EXPECT_STREQ(title, testing_support::kProgramName);
    EXPECT_EQ(app.hwin, kit::WindowHandle(L"winmain")) << "names ignore case";
}

// Every saved setting and the separator phase are first set away from their defaults, so each
// value checked after the rebuild must have been set again.
TEST_F(ClockWindowTest, StartWithoutSettingsFileGivesEverySavedSettingItsDefault) {
    kit::DestroyAllWindows();
    app.winrow = 300;
    app.wincol = 400;
    app.iclr = 5;
    app.ltra = true;
    app.lborder = true;
    app.alarmtime = L"07:30";
    app.lalarm = true;
    app.ltopmost = true;
    app.ntraclock = 4;
    app.ncount = 1;
    BuildClock();
    EXPECT_EQ(app.winrow, 5);
    EXPECT_EQ(app.wincol, testing_support::DefaultClockColumn());
    EXPECT_EQ(app.iclr, 1);
    EXPECT_FALSE(app.ltra);
    EXPECT_FALSE(app.lborder);
    EXPECT_EQ(app.alarmtime, L"05:12");
    EXPECT_FALSE(app.lalarm);
    EXPECT_FALSE(app.ltopmost);
    EXPECT_EQ(app.ntraclock, 0);
    EXPECT_EQ(app.ncount, 0);
}

// The region's box is 120 by 39 while the window is 121 by 40. The corner points (0,0) and
// (119,38) fall outside it, and (2,2) and the centre fall inside.
TEST_F(ClockWindowTest, RoundedRegionLeavesTheCornersOut) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(app.hwin, region), COMPLEXREGION);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 120);
    EXPECT_EQ(box.bottom, 39);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_FALSE(PtInRegion(region, 119, 38));
    EXPECT_TRUE(PtInRegion(region, 2, 2));
    EXPECT_TRUE(PtInRegion(region, 60, 20));
    DeleteObject(region);
}

// Digits are 21 wide with 4 pixels between them: 8 + 21 + 4 = 33. The 6-wide separator stands at
// 58, and 58 + 6 + 4 = 68 starts the third digit.
TEST_F(ClockWindowTest, FaceImagesStandWhereTheLayoutPutsThem) {
    struct Expected {
        const wchar_t* name;
        int x, width;
    } images[] = {{kDigitImages[0], 8, 21},
                  {kDigitImages[1], 33, 21},
                  {kSeparatorImage, 58, 6},
                  {kDigitImages[2], 68, 21},
                  {kDigitImages[3], 93, 21}};
    for (const Expected& image : images) {
        HWND control = Image(image.name);
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, app.hwin, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, image.x) << image.name;
        EXPECT_EQ(rect.top, 6) << image.name;
        // Each image is a static bitmap control with SS_NOTIFY, so it reports clicks to its parent
        // window.
        EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & (SS_NOTIFY | SS_TYPEMASK),
                  SS_NOTIFY | SS_BITMAP)
            << image.name;
    }
}

TEST_F(ClockWindowTest, TooltipShowsTheStartupDateUnderItsTitle) {
    HWND tooltip = kit::TooltipHandle(kWinMain);
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(GetWindowLongW(tooltip, GWL_STYLE) & TTS_BALLOON);
    EXPECT_TRUE(GetWindowLongW(tooltip, GWL_STYLE) & TTS_ALWAYSTIP);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 5);
    EXPECT_EQ(app.cmess, L"5-е марта 2020 г. Четверг");

    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = app.hwin;
    // The tool is looked up with the image control's handle as its id.
    tool.uId = reinterpret_cast<UINT_PTR>(Image(kDigitImages[2]));
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"5-е марта 2020 г. Четверг");

    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTIPBKCOLOR, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTIPTEXTCOLOR, 0, 0), RGB(220, 0, 0));
}

// A fractional field such as 7.9 is read as colour 7, RGB(128, 64, 0). The separator bitmap shows
// the colour at (0,0) and its white stroke at (1,4).
TEST_F(ClockWindowTest, BackgroundColourReadFromTheFileColoursWindowFaceAndTooltip) {
    const struct {
        const char* field;
        COLORREF colour;
    } colours[] = {{"3", RGB(0, 0, 220)}, {"7.9", RGB(128, 64, 0)}};
    for (const auto& c : colours) {
        RestartWithSettings(std::string("5,100,") + c.field + ",0,0,05:12,0,0,0");
        LOGBRUSH brush{};
        GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(app.hwin, GCLP_HBRBACKGROUND)),
                   sizeof(brush), &brush);
        EXPECT_EQ(brush.lbColor, c.colour) << "window background for colour " << c.field;
        auto separator =
            testing_support::ReadBitmap(testing_support::ControlBitmap(Image(kSeparatorImage)));
        EXPECT_EQ(separator.at(0, 0), c.colour) << "face background for colour " << c.field;
        EXPECT_EQ(separator.at(1, 4), RGB(255, 255, 255)) << "the separator's white stroke";
        EXPECT_EQ(SendMessageW(kit::TooltipHandle(kWinMain), TTM_GETTIPTEXTCOLOR, 0, 0),
                  static_cast<LRESULT>(c.colour))
            << "tooltip text for colour " << c.field;
    }
}

// In a process of its own, where nothing but the separator was decoded before the window shows:
// the start handler is the first tick, and each digit picture is decoded when an image first
// shows it, the digits of one tick together.
TEST_F(ClockStartDeathTest, StartHandlerIsTheFirstTickAndDecodesOnlyTheDigitsItShows) {
    // The child's exit code carries the verdict, since a death test checks only how the child
    // ended; stderr holds the values for diagnosis. The start handler must show the digit pictures
    // of 14:07 with one beep and phase 1. At 23:59 all four digits change, and that tick may load
    // GDI+ only once.
    EXPECT_EXIT(
        {
            kit::WindowNamed(kWinMain).on_start(); // what activation runs once the window shows
            std::wstring shown;
            for (const wchar_t* image : kDigitImages)
                shown += kit::Picture(kWinMain, image);
            int start_beeps = beeps;
            int start_phase = app.ncount;
            SetTime(23, 59, 33); // four digits that the first tick did not show
            int loads = GdiplusLoadsDuring(DrawClock);
            std::fprintf(stderr,
                         "start handler: %ls, %d beep(s), separator phase %d; the next four "
                         "digits loaded GDI+ %d time(s)\n",
                         shown.c_str(), start_beeps, start_phase, loads);
            bool first_tick =
                shown == L"1ZEBRA4ZEBRA0ZEBRA7ZEBRA" && start_beeps == 1 && start_phase == 1;
            ExitProcess(first_tick && loads == 1 ? kChildChecked : kChildFailed);
        },
        testing::ExitedWithCode(kChildChecked), "");
}

// The split looks only for the last backslash, so a Cyrillic folder name passes through unchanged.
TEST(ProgramFolder, DropsTheLastComponent) {
    EXPECT_EQ(ProgramFolder(L"D:\\Apps\\Clock\\Vintrel.exe"), L"D:\\Apps\\Clock");
    EXPECT_EQ(ProgramFolder(L"D:\\Vintrel.exe"), L"D:");
    EXPECT_EQ(ProgramFolder(L"C:\\Часы\\Vintrel.exe"), L"C:\\Часы");
}

} // namespace
} // namespace vintrel
