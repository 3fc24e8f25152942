// "Поверх окон": the clock window's topmost state, its flag and the item's tick.
#include "kit/seams.h"
#include "kit/window.h"
#include "program/startup.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"

namespace vintrel {
namespace {

// Reads the window's own extended style, so the check holds whether the window is shown or not.
bool Topmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

class TopMostTest : public ClockFixture {
  protected:
    void TearDown() override {
        ClockFixture::TearDown();
        // Runs after the base teardown and sets the program path back to empty, undoing the
        // temporary folder that the saved-flag test points the program at.
        kit::SetProgramPath(L"");
    }
};

TEST_F(TopMostTest, ChoosingTwiceReturnsToTheStartAndTheTickFollows) {
    ASSERT_FALSE(Topmost(app.hwin));
    ASSERT_FALSE(MenuItemTicked(L"mTopMost"));
    // Choosing the item once turns the flag on and choosing it again turns it off, so the test
    // ends in the starting state.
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
    // SW_SHOWNOACTIVATE shows the window without activating it; the topmost style set while it was
    // hidden must survive the showing.
    ShowWindow(app.hwin, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(Topmost(app.hwin));
    RECT rect{};
    GetWindowRect(app.hwin, &rect);
    // The style change must not resize the clock from its built width of 121.
    EXPECT_EQ(rect.right - rect.left, 121) << "size kept";
}

TEST_F(TopMostTest, StartWithTheFlagSavedIsTopmostAndTicked) {
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"vintrel_topmost_test";
    CreateDirectoryW(folder.c_str(), nullptr); // may exist from an earlier run
    // The seventh comma-separated field is the alarm switch (0 here) and the eighth is the topmost
    // flag (1), which matches how the tray test builds its settings lines.
    const char line[] = "5,100,1,0,0,05:12,0,1,0";
    HANDLE file = CreateFileW((folder + L"\\Vintrel.set").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // sizeof counts the terminating null, which must not be written to the settings file.
    WriteFile(file, line, sizeof(line) - 1, &written, nullptr);
    CloseHandle(file);

    // The fixture's clock is torn down, the program path is moved to the temporary folder so the
    // settings are read from its Vintrel.set, and the state is cleared before the clock is built
    // again.
    kit::DestroyAllWindows();
    kit::SetProgramPath(folder + L"\\Vintrel.exe");
    app = AppState{};
    BuildClock();
    EXPECT_TRUE(app.ltopmost);
    EXPECT_TRUE(Topmost(app.hwin));
    EXPECT_FALSE(IsWindowVisible(app.hwin)) << "shown only by activation";
    EXPECT_TRUE(MenuItemTicked(L"mTopMost"));
    // Only the file is removed; the folder stays for later runs, and CreateDirectoryW tolerates it
    // already being there.
    DeleteFileW((folder + L"\\Vintrel.set").c_str());
}

} // namespace
} // namespace vintrel
