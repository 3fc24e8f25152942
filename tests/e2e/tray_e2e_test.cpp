// The clock's tray icon worked from outside: the callback messages the shell would send, the
// popup menu chosen with the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"

#include <shellapi.h>

#include <gtest/gtest.h>

namespace e2e {
namespace {

void Press(HWND clock, UINT button) {
    PostMessageW(clock, kTrayCallback, 0, button);
}

TEST(Tray, RightPressOpensTheMenuAtTheCursor) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    POINT cursor{300, 200};
    SetCursorPos(cursor.x, cursor.y);
    Press(window, WM_RBUTTONDOWN);
    ASSERT_TRUE(WaitUntil(ShownPopupMenu)) << "no popup menu";
    RECT menu{};
    GetWindowRect(ShownPopupMenu(), &menu);
    EXPECT_EQ(menu.left, cursor.x) << "the menu's corner is at the cursor";
    EXPECT_EQ(menu.top, cursor.y);
    // Eighteen items of at least 24 pixels and four separators of 8.
    EXPECT_GE(menu.bottom - menu.top, 18 * 24 + 4 * 8);
    EXPECT_LT(menu.bottom - menu.top, 18 * 30 + 4 * 8 + 16);
    if (const char* folder = getenv("VINTREL_SCREENSHOTS")) { // tools/make-screenshots
        // Once the menu is painted.
        Sleep(500);
        RECT area{menu.left - 200, menu.top - 20, menu.right + 20, menu.bottom + 20};
        testing_support::SaveScreen((WindowsPath(folder) + L"\\tray-menu.bmp").c_str(), area);
    }
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !ShownPopupMenu(); }));
    ASSERT_TRUE(WaitUntilHandled(window));
    EXPECT_EQ(clock.WaitForExit(std::chrono::milliseconds(0)), static_cast<DWORD>(STILL_ACTIVE))
        << "dismissing the menu runs nothing";
    EXPECT_TRUE(IsWindowVisible(window));
}

// Delivers an icon event and waits until the clock has handled it; false when it is still busy
// with it after ten seconds (a menu it opened is still tracking; a busy machine may take a few).
bool Deliver(HWND clock, WPARAM icon, LPARAM mouse) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(clock, kTrayCallback, icon, mouse, SMTO_NORMAL, 10000, &result) != 0;
}

TEST(Tray, HideItemHidesTheClockOtherIconEventsDoNothingAndALeftPressShowsIt) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    ASSERT_TRUE(HideClockFromTray(window));
    const struct {
        const char* label;
        WPARAM icon;
        LPARAM mouse;
    } nothing[] = {
        {"mouse move", 0, WM_MOUSEMOVE},
        {"left button up", 0, WM_LBUTTONUP},
        {"left double click", 0, WM_LBUTTONDBLCLK},
        {"right button up", 0, WM_RBUTTONUP},
        {"balloon clicked", 0, NIN_BALLOONUSERCLICK},
        {"left press on icon 1", 1, WM_LBUTTONDOWN},
        {"right press on icon 1", 1, WM_RBUTTONDOWN},
    };
    for (const auto& event : nothing) {
        EXPECT_TRUE(Deliver(window, event.icon, event.mouse)) << event.label << ": still busy";
        EXPECT_FALSE(ShownPopupMenu()) << event.label << " opened the menu";
        if (ShownPopupMenu())
            PressKey(VK_ESCAPE);
        EXPECT_FALSE(IsWindowVisible(window)) << event.label << " showed the clock";
    }
    EXPECT_TRUE(Deliver(window, 0, WM_LBUTTONDOWN));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window); })) << "not shown again";
}

TEST(Tray, QuitItemWritesTheSettingsAndEndsWithExitCodeZero) {
    const auto [folder, exe] = FreshProgramFolder();
    ProgramUnderTest clock(exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
    EXPECT_EQ(clock.WaitForExit(), 0u);
    EXPECT_EQ(kit::ReadWholeFile(folder + L"\\" + kSettingsFileName),
              SettingsFileLine({.wincol = DefaultClockColumn()}));
    // Whether quitting deleted the icon does not show from here: Wine's tray drops the icons of
    // a destroyed window by itself. The kit's tests watch the deletion while the window stands.
}

TEST(Tray, IconComesBackWhenTheNotificationAreaIsRecreated) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    // The shell knows an icon by its window and identifier; modifying one it lacks fails.
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 0;
    ASSERT_TRUE(WaitUntil([&] { return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE; }))
        << "the clock has no icon";
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon)); // as a restarting shell loses it
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon));
    SendMessageTimeoutW(window, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_BLOCK, 5000,
                        nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE; }))
        << "the icon was not added again";
}

} // namespace
} // namespace e2e
