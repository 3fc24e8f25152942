// What the kit does to a window's look: layered attributes, the background colour, stored
// drawings, tooltip colours; and what a released control or a stopped timer leaves behind.
#include "kit/drawings.h"
#include "kit/image.h"
#include "kit/layered.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/timer.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "kit/window_colour.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/fatal_text.h"
#include "tests/support/layered_state.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace kit {
namespace {

using testing_support::FatalText;

// The test window's background. Green and white differ from it, so pixel reads can tell drawing
// from background.
constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kGreen = RGB(0, 164, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class AppearanceTest : public testing::Test {
  protected:
    // Each test gets a main window of 121 by 40 with a blue background. TearDown destroys every
    // window, so its name, tooltip and controls start over.
    void SetUp() override {
        DefineMainWindow({.name = L"WinLook",
                          .title = L"look",
                          .left = 200,
                          .top = 200,
                          .width = 121,
                          .height = 40,
                          .background = kBlue});
        hwnd = WindowHandle(L"WinLook");
    }
    void TearDown() override { DestroyAllWindows(); }

    // Shown without activation and painted, so that its device context holds what it shows.
    void Show() const {
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        // UpdateWindow paints at once, so a pixel read right after sees the painted client area.
        UpdateWindow(hwnd);
    }
    int ToolCount() const {
        // One tool is counted for each control defined with a tooltip text.
        return static_cast<int>(SendMessageW(TooltipHandle(L"WinLook"), TTM_GETTOOLCOUNT, 0, 0));
    }

    HWND hwnd = nullptr;
};

using testing_support::Layered;
using testing_support::LayeredState;

// Each call replaces the earlier flags, so after LWA_ALPHA the colour key no longer applies. An
// opacity of 300 keeps its low byte: 300 - 256 = 44.
TEST_F(AppearanceTest, LayeredAttributesAddTheStyleAndReplaceEachOther) {
    ASSERT_FALSE(LayeredState(hwnd).style);
    EXPECT_TRUE(SetLayeredWindowAttributes(hwnd, RGB(1, 1, 1), 0, LWA_COLORKEY));
    Layered keyed = LayeredState(hwnd);
    EXPECT_TRUE(keyed.style) << "the layered style is added";
    EXPECT_EQ(keyed.key, RGB(1, 1, 1));
    EXPECT_EQ(keyed.flags, static_cast<DWORD>(LWA_COLORKEY));

    EXPECT_TRUE(SetLayeredWindowAttributes(hwnd, 0, 300, LWA_ALPHA));
    Layered translucent = LayeredState(hwnd);
    EXPECT_EQ(translucent.flags, static_cast<DWORD>(LWA_ALPHA)) << "the key no longer applies";
    EXPECT_EQ(translucent.alpha, 300 & 0xFF) << "the low 8 bits of the opacity";
}

TEST_F(AppearanceTest, LayeredAttributesOfNoWindowAreAnArgumentError) {
    // Creating a window and destroying it at once gives a handle that names no window.
    HWND gone = CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(FatalText([&] { SetLayeredWindowAttributes(gone, 0, 255, LWA_ALPHA); }),
              L"Error BASE/1003  Argument error: SETLAYEREDWINDOWATTRIBUTES");
}

// SetBackColour paints the client area at once and swaps the class brush that every erase uses. It
// also deletes the old brush, so GetObjectType then gives 0 for it, and records the colour in the
// kit's window entry.
TEST_F(AppearanceTest, BackColourFillsAtOnceAndReplacesTheBrushOfEveryErase) {
    Show();
    auto old_brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
    ASSERT_EQ(GetObjectType(old_brush), static_cast<DWORD>(OBJ_BRUSH));

    SetBackColour(L"WinLook", kGreen);
    EXPECT_EQ(testing_support::ReadClient(hwnd).at(60, 20), kGreen) << "filled at once";
    auto new_brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND));
    LOGBRUSH brush{};
    ASSERT_TRUE(GetObjectW(new_brush, sizeof(brush), &brush));
    EXPECT_EQ(brush.lbColor, kGreen);
    EXPECT_EQ(GetObjectType(old_brush), 0u) << "the old brush is deleted";
    EXPECT_EQ(FindWindowByName(L"WinLook")->background, kGreen);

    // Any later erase paints the new colour.
    HDC dc = GetDC(hwnd);
    RECT all{0, 0, 121, 40};
    // Black is painted directly first, so the green read afterwards can only come from the erase.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hwnd, dc);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(testing_support::ReadClient(hwnd).at(3, 3), kGreen);
}

// The drawing is drawn at once and stored in the window's list, which each repaint replays. The
// points check the outline on all four sides in white, and just inside and outside it in blue. The
// right and bottom edges fall one pixel inside the given 120 and 39, at 119 and 38.
TEST_F(AppearanceTest, RoundRectIsDrawnAtOnceStoredAndRepeatedOnEveryRepaint) {
    Show();
    DrawRoundRect(L"WinLook", {.left = 0,
                               .top = 0,
                               .right = 120,
                               .bottom = 39,
                               .corner_width = 5,
                               .corner_height = 5,
                               .pen = kWhite});
    ASSERT_EQ(FindWindowByName(L"WinLook")->drawings.size(), 1u);
    struct Point {
        int x, y;
        COLORREF colour;
    } outline[] = {{60, 0, kWhite},   {60, 38, kWhite}, {0, 20, kWhite},
                   {119, 20, kWhite}, {60, 1, kBlue},   {60, 39, kBlue},
                   {120, 20, kBlue},  {1, 20, kBlue},   {60, 20, kBlue}};
    auto expect_outline = [&](const char* when) {
        auto pixels = testing_support::ReadClient(hwnd);
        for (const Point& point : outline)
            EXPECT_EQ(pixels.at(point.x, point.y), point.colour)
                << when << " at " << point.x << "," << point.y;
    };
    expect_outline("drawn at once");
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    expect_outline("after a repaint");
    ShowWindow(hwnd, SW_HIDE);
    Show();
    expect_outline("after hiding and showing");

    // EraseWindow empties the stored drawings and has repainted the background before it returns.
    EraseWindow(L"WinLook");
    EXPECT_TRUE(FindWindowByName(L"WinLook")->drawings.empty());
    EXPECT_EQ(testing_support::ReadClient(hwnd).at(60, 0), kBlue) << "erased before it returns";
}

// The 3-pixel pen on top edge 5 covers row 6, and the inside is filled white. Column 55 lies past
// the right edge at 50, so it stays blue.
TEST_F(AppearanceTest, RoundRectFillAndPenAsGiven) {
    Show();
    DrawRoundRect(L"WinLook", {.left = 10,
                               .top = 5,
                               .right = 50,
                               .bottom = 30,
                               .pen = kGreen,
                               .pen_width = 3,
                               .fill = kWhite});
    auto pixels = testing_support::ReadClient(hwnd);
    EXPECT_EQ(pixels.at(30, 6), kGreen) << "a pen 3 pixels wide";
    EXPECT_EQ(pixels.at(30, 17), kWhite) << "filled inside";
    EXPECT_EQ(pixels.at(55, 17), kBlue);
}

// Both calls ignore a window name that is not defined, and the defined window's list stays empty.
TEST_F(AppearanceTest, DrawingOnAWindowThatIsNotDefinedDoesNothing) {
    EXPECT_NO_THROW(DrawRoundRect(L"WinNone", {.right = 10, .bottom = 10}));
    EXPECT_NO_THROW(EraseWindow(L"WinNone"));
    EXPECT_TRUE(FindWindowByName(L"WinLook")->drawings.empty());
}

// The colour setters act on the tooltip's handle. Given the main window's handle, which is no
// tooltip, each fails with an argument error naming its message.
TEST_F(AppearanceTest, TooltipColoursNeedATooltip) {
    HWND tooltip = TooltipHandle(L"WinLook");
    SetTooltipTextColour(tooltip, kGreen);
    SetTooltipBackColour(tooltip, kWhite);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tooltip, TTM_GETTIPTEXTCOLOR, 0, 0)), kGreen);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tooltip, TTM_GETTIPBKCOLOR, 0, 0)), kWhite);
    EXPECT_EQ(FatalText([&] { SetTooltipTextColour(hwnd, kGreen); }),
              L"Error BASE/1003  Argument error: TTM_SETTIPTEXTCOLOR");
    EXPECT_EQ(FatalText([&] { SetTooltipBackColour(hwnd, kGreen); }),
              L"Error BASE/1003  Argument error: TTM_SETTIPBKCOLOR");
}

TEST_F(AppearanceTest, ReleasedControlLeavesNoToolBehind) {
    // Three rounds show that releasing an image removes its tool, so the count returns to 0 and
    // the same names can be defined again.
    for (int round = 0; round < 3; ++round) {
        DefineImage({.name = L"Image_A", .width = 10, .height = 10, .tooltip = L"tip"});
        DefineImage({.name = L"Image_B", .width = 10, .height = 10, .tooltip = L"tip"});
        EXPECT_EQ(ToolCount(), 2) << "round " << round;
        ReleaseControl(L"WinLook", L"Image_A");
        EXPECT_EQ(ToolCount(), 1) << "round " << round;
        ReleaseControl(L"WinLook", L"Image_B");
        EXPECT_EQ(ToolCount(), 0) << "round " << round;
    }
}

// A 21 by 29 image control has an empty client area until a picture is set. Setting one, here by
// the name NoSuchPicture, gives the control its defined size.
TEST_F(AppearanceTest, ImageWithoutAPictureHasNoExtent) {
    DefineImage({.name = L"Image_A", .x = 8, .y = 6, .width = 21, .height = 29});
    HWND image = ControlNamed(L"WinLook", L"Image_A").hwnd;
    RECT rect{};
    GetClientRect(image, &rect);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
    SetPicture(L"WinLook", L"Image_A", L"NoSuchPicture");
    GetClientRect(image, &rect);
    EXPECT_EQ(rect.right, 21) << "a drawn picture gives the control its size";
    EXPECT_EQ(rect.bottom, 29);
}

TEST_F(AppearanceTest, StoppedTimerRunsNoQueuedTimerMessage) {
    // Static so the lambda, which captures nothing, can reach it; reset because a static outlives
    // a single run of the test.
    static int runs = 0;
    runs = 0;
    // The 60000 ms interval keeps the real timer from firing during the test, so only the posted
    // WM_TIMER messages count.
    DefineTimer({.name = L"tmrLook", .interval = 60000, .action = [] { ++runs; }});
    UINT id = ControlNamed(L"WinLook", L"tmrLook").id;
    PostMessageW(hwnd, WM_TIMER, id, 0);
    SetTimerEnabled(L"WinLook", L"tmrLook", false);
    // The WM_TIMER queued before the stop is dispatched here but runs no action. After enabling, a
    // newly posted one runs the action once.
    DoEvents();
    EXPECT_EQ(runs, 0) << "queued before the stop";
    SetTimerEnabled(L"WinLook", L"tmrLook", true);
    PostMessageW(hwnd, WM_TIMER, id, 0);
    DoEvents();
    EXPECT_EQ(runs, 1) << "runs again once enabled";
}

} // namespace
} // namespace kit
