// Commands put off where windows may not open. While a window's face is being rebuilt none runs,
// however many messages the rebuild dispatches; afterwards they run in order, each from a message
// of its own and only once the one before has opened its window or returned, in the event context
// they were put off in. One that falls due inside the tray menu's loop ends the menu and opens its
// window once the menu has gone.
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/notify_icon.h"
#include "kit/owner_drawn_menu.h"
#include "kit/put_off_commands.h"
#include "kit/window.h"
#include "tests/kit/test_window_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/shown_popup_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

using FaceRebuildTest = TestWindowFixture;

// Lets the timers due meanwhile run, as a command that dispatches messages before it opens its
// window does.
void PumpMessages() {
    for (int i = 0; i < 5; ++i) {
        Sleep(20);
        DoEvents();
    }
}

TEST_F(FaceRebuildTest, PutOffCommandsRunAfterTheRebuildInOrderEachFromItsOwnMessage) {
    struct Case {
        const char* label;
        bool first_opens_a_window;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the first opens a window",
         true,
         {"first, in mItem", "second, inside the window", "first returned"}},
        {"the first opens none", false, {"first, in mItem", "first returned", "second"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        std::vector<std::string> events;
        const UINT_PTR done = NewLoopToken();
        {
            FaceRebuildScope rebuild;
            FaceRebuildScope nested;
            EventScope event(L"WinTest", L"mItem");
            WhenWindowsMayOpen([&] {
                events.push_back("first, in " + std::string(CurrentEvent().control.begin(),
                                                            CurrentEvent().control.end()));
                PumpMessages(); // the second waits meanwhile
                if (test.first_opens_a_window) {
                    DefineModalWindow(
                        {.name = L"WinDlg", .owner = L"WinTest", .width = 80, .height = 30});
                    EndWindow();
                    ActivateModalWindow(L"WinDlg");
                }
                events.push_back("first returned");
                if (test.first_opens_a_window)
                    EndMessageLoop(done);
            });
            WhenWindowsMayOpen([&] {
                if (!test.first_opens_a_window) {
                    events.push_back("second");
                    EndMessageLoop(done);
                    return;
                }
                events.push_back(IsWindowDefined(L"WinDlg") ? "second, inside the window"
                                                            : "second, outside");
                if (IsWindowDefined(L"WinDlg"))
                    ReleaseWindow(L"WinDlg");
            });
            PumpMessages();
            EXPECT_TRUE(events.empty()) << "ran during the rebuild: " << events.front();
        }
        EXPECT_TRUE(WindowsMayOpen());
        // Were both run from one message, the first would wait for good for the second's release.
        testing_support::LoopScript watchdog(
            {{"second run", [&] { return events.size() >= 3; }, {}}});
        RunMessageLoop(done);
        EXPECT_EQ(events, test.expected);
    }
}

// The tick opens the alarm window from a timer that the tray menu's own loop dispatches: the menu
// goes before the window opens, and pops up again over it.
TEST(TrayMenuLoopTest, AWindowThatFallsDueUnderTheTrayMenuOpensOnceTheMenuHasGone) {
    using testing_support::ShownPopupMenu;
    DefineMainWindow({.name = L"WinTray", .title = L"tray", .width = 100, .height = 50});
    DefineNotifyMenu();
    DefineMenuItem(
        L"Item", [] {}, L"mItem");
    EndMenuDefinition();
    EndWindow();
    const HWND main = WindowHandle(L"WinTray");
    ShowWindow(main, SW_SHOWNA);
    auto press_the_icon = [main] { PostMessageW(main, kTrayCallbackMessage, 0, WM_RBUTTONDOWN); };

    int opened = 0;
    bool menu_up_at_open = false;
    bool may_open_under_the_menu = true;
    bool menu_up_over_the_window = false;
    const UINT_PTR done = NewLoopToken();
    auto open_window = [&] {
        ++opened;
        menu_up_at_open = ShownPopupMenu() != nullptr;
        DefineModalWindow({.name = L"WinDue", .owner = L"WinTray", .width = 80, .height = 30});
        EndWindow();
        ActivateModalWindow(L"WinDue");
        EndMessageLoop(done);
    };
    testing_support::LoopScript script({
        {"the tray menu pressed", {}, press_the_icon},
        {"the tray menu up", [] { return ShownPopupMenu() != nullptr; },
         [&] { // inside the menu's loop, as the tick
             may_open_under_the_menu = WindowsMayOpen();
             if (may_open_under_the_menu)
                 open_window();
             else
                 WhenWindowsMayOpen(open_window);
         }},
        {"the window open", [] { return IsWindowDefined(L"WinDue"); }, press_the_icon},
        {"the tray menu up over the window", [] { return ShownPopupMenu() != nullptr; },
         [&] {
             menu_up_over_the_window = IsWindowDefined(L"WinDue");
             EndMenu();
         }},
        {"the tray menu gone again", [] { return ShownPopupMenu() == nullptr; },
         [] { ReleaseWindow(L"WinDue"); }},
    });
    RunMessageLoop(done);
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_FALSE(may_open_under_the_menu);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu_up_at_open) << "the window opened beneath the menu";
    EXPECT_TRUE(menu_up_over_the_window);
    EXPECT_TRUE(WindowsMayOpen());
    DestroyAllWindows();
}

} // namespace
} // namespace kit
