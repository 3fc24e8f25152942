// "Поверх окон": the clock window's topmost state, its flag and the item's tick.
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"

namespace vintrel {
namespace {

// Reads the extended style rather than the z-order, so the check gives the same answer whether or
// not the window is visible.
bool Topmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

using TopMostTest = ClockFixture;

TEST_F(TopMostTest, ChoosingTwiceReturnsToTheStartAndTheTickFollows) {
    ASSERT_FALSE(Topmost(app.hwin));
    ASSERT_FALSE(MenuItemTicked(L"mTopMost"));
    // Two choices from an unset start: the first must turn the flag, the style and the tick on
    // together, and the second must turn all three off, which shows the command toggles rather
    // than only sets.
    const bool expected[] = {true, false};
    for (bool on : expected) {
        ChooseMenuItem(L"mTopMost");
        EXPECT_EQ(app.ltopmost, on);
        EXPECT_EQ(Topmost(app.hwin), on)
            << "extended style " << GetWindowLongPtrW(app.hwin, GWL_EXSTYLE);
        EXPECT_EQ(MenuItemTicked(L"mTopMost"), on);
    }
}

TEST_F(TopMostTest, WhileHiddenTheWindowStaysHiddenAndShowsTopmost) {
    ASSERT_FALSE(IsWindowVisible(app.hwin)) << "the clock is built hidden";
    ChooseMenuItem(L"mTopMost");
    EXPECT_FALSE(IsWindowVisible(app.hwin));
    EXPECT_TRUE(Topmost(app.hwin));
    // Shown without activation, so that showing alone cannot be what makes it topmost.
    ShowWindow(app.hwin, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Topmost(app.hwin));
    RECT rect{};
    GetWindowRect(app.hwin, &rect);
    EXPECT_EQ(rect.right - rect.left, 121) << "size kept";
}

TEST_F(TopMostTest, StartWithTheFlagSavedIsTopmostAndTicked) {
    // Restarts the clock from a saved settings string that carries the topmost flag set, so flag,
    // style and tick must all follow it from the start.
    RestartWithSettings("5,100,1,0,0,05:12,0,1,0");
    EXPECT_TRUE(app.ltopmost);
    EXPECT_TRUE(Topmost(app.hwin));
    EXPECT_FALSE(IsWindowVisible(app.hwin)) << "shown only by activation";
    EXPECT_TRUE(MenuItemTicked(L"mTopMost"));
}

} // namespace
} // namespace vintrel
