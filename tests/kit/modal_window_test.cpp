// The kit's modal windows: names, the release protocol, the user's close, the records of
// destroyed windows, the ends of nested loops and the dialog keys of the nested loop.
#include "kit/check_box.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/message_box.h"
#include "kit/modal_window.h"
#include "kit/topmost_property.h"
#include "kit/window.h"
#include "tests/kit/test_window_fixture.h"
#include "tests/support/box_text.h"
#include "tests/support/fatal_text.h"
#include "tests/support/loop_script.h"
#include "tests/support/mouse_input.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using testing_support::FatalText;
using testing_support::LoopScript;
using testing_support::MessageRecorder;

class ModalWindowTest : public TestWindowFixture {
  protected:
    // The kit's warning that the tests show, once it is up; or nullptr.
    static HWND ErrorBox() { return testing_support::ThreadMessageBox(L"Error"); }

    // A tray menu and its command, as PopupTrayMenu and the item's command run them.
    static void TrayCommand(const std::function<void()>& command) {
        ActivateForTray(WindowNamed(L"WinTest"));
        if (command)
            command();
        EndTrayActivation();
    }

    // The modal window "WinKeys" over the test window, defined and ended; with two check boxes
    // that take the focus, "chkFirst" above "chkSecond", unless told otherwise.
    static void DefineKeysWindow(const Handler& on_second_changed = {}, bool controls = true) {
        DefineModalWindow({.name = L"WinKeys",
                           .owner = L"WinTest",
                           .left = 10,
                           .top = 10,
                           .width = 80,
                           .height = 80});
        if (controls) {
            DefineCheckBox({.name = L"chkFirst", .width = 15, .height = 22});
            DefineCheckBox({.name = L"chkSecond",
                            .y = 30,
                            .width = 15,
                            .height = 22,
                            .on_change = on_second_changed});
        }
        EndWindow();
    }
};

TEST_F(ModalWindowTest, DefinedTestIgnoresQuotesAndCase) {
    Define(L"WinDlg");
    for (const wchar_t* name : {L"WinDlg", L"'WinDlg'", L"\"windlg\"", L"Win'Dlg"})
        EXPECT_TRUE(IsWindowDefined(name)) << testing::PrintToString(std::wstring(name));
    EXPECT_FALSE(IsWindowDefined(L"WinDl"));
    EXPECT_FALSE(IsWindowDefined(L""));
}

TEST_F(ModalWindowTest, ReleaseBeforeActivationAndActivationInsideADefinitionAreFatal) {
    Define(L"WinDlg");
    EXPECT_EQ(FatalText([] { ReleaseWindow(L"WinDlg"); }),
              L"Window: WinDlg is not active. Program terminated.");
    EXPECT_EQ(FatalText([] { ReleaseWindow(L"WinNone"); }),
              L"Window: WinNone is not defined. Program terminated.");
    DefineModalWindow({.name = L"WinOpen", .owner = L"WinTest", .width = 10, .height = 10});
    EXPECT_EQ(FatalText([] { ActivateModalWindow(L"WinOpen"); }),
              L"Window: WinOpen cannot be activated while its definition is open. Program "
              L"terminated.");
}

// The kit's boxes dispatch messages: while window A is being defined a box is up, and inside
// its loop window B is defined, activated and closed by the user. A's definition goes on after
// the box: its next controls land on A, and nothing is fatal.
TEST_F(ModalWindowTest, DefinitionGoesOnAfterAWindowDefinedAndClosedInsideABoxLoop) {
    DefineModalWindow({.name = L"WinA", .owner = L"WinTest", .width = 80, .height = 30});
    DefineLabel({.name = L"lblFirst", .width = 10, .height = 10});
    std::vector<std::wstring> fatal;
    auto noting_fatal = [&](const std::function<void()>& action) {
        if (std::wstring text = FatalText(action); text != L"(no error)")
            fatal.push_back(text);
    };
    LoopScript script({
        {"box up", [] { return ErrorBox() != nullptr; },
         [&] {
             noting_fatal([] {
                 Define(L"WinB");
                 ActivateModalWindow(L"WinB");
             });
         }},
        {"B active", [] { return Active(L"WinB"); },
         [] { SendMessageW(WindowHandle(L"WinB"), WM_SYSCOMMAND, SC_CLOSE, 0); }}, // Alt+F4
        {"B closed", [] { return !IsWindowDefined(L"WinB"); },
         [] { PostMessageW(ErrorBox(), WM_COMMAND, IDOK, 0); }},
    });
    MsgWarning(L"The sound file cannot be opened.", L"Error");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    noting_fatal([] {
        DefineLabel({.name = L"lblSecond", .y = 10, .width = 10, .height = 10});
        DefineLabel({.name = L"lblThird", .parent = L"WinTest", .width = 10, .height = 10});
    });
    EndWindow();
    EXPECT_EQ(fatal, std::vector<std::wstring>{});
    Control* second = FindControl(WindowNamed(L"WinA"), L"lblSecond");
    ASSERT_TRUE(second) << "not defined on A";
    EXPECT_EQ(GetParent(second->hwnd), WindowHandle(L"WinA"));
    EXPECT_TRUE(FindControl(WindowNamed(L"WinTest"), L"lblThird"));
    EXPECT_EQ(FatalText([] { DefineLabel({.name = L"lblLast"}); }),
              L"Window:  is not defined. Program terminated.")
        << "A's definition was the last one open";
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinA")));
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
}

// A window destroyed while it is being defined takes no more controls, and its definer's
// EndWindow ends its definition, not the one around it.
TEST_F(ModalWindowTest, WindowDestroyedWhileDefinedLeavesTheOuterDefinitionOpen) {
    DefineModalWindow({.name = L"WinA", .owner = L"WinTest", .width = 80, .height = 30});
    DefineModalWindow({.name = L"WinB", .owner = L"WinTest", .width = 80, .height = 30});
    ASSERT_TRUE(DestroyWindow(WindowHandle(L"WinB")));
    EXPECT_EQ(FatalText([] { DefineLabel({.name = L"lblB"}); }),
              L"Window:  is not defined. Program terminated.")
        << "B's controls do not land on A";
    EndWindow(); // B's
    EXPECT_EQ(FatalText([] { DefineLabel({.name = L"lblA"}); }), L"(no error)");
    EndWindow(); // A's
    EXPECT_TRUE(FindControl(WindowNamed(L"WinA"), L"lblA"));
}

// The platform destroys a window behind the kit's back: the name is free at once and can be
// defined again, class and all.
TEST_F(ModalWindowTest, WindowDestroyedByThePlatformLeavesNoRecord) {
    Define(L"WinDlg");
    DefineLabel({.name = L"lblA", .parent = L"WinDlg", .width = 10, .height = 10});
    HWND first = WindowHandle(L"WinDlg");
    HWND label = ControlNamed(L"WinDlg", L"lblA").hwnd;
    ASSERT_TRUE(DestroyWindow(first));
    EXPECT_FALSE(IsWindowDefined(L"WinDlg"));
    EXPECT_FALSE(IsWindow(label));
    EXPECT_EQ(FatalText([] { ControlNamed(L"WinDlg", L"lblA"); }),
              L"Control: lblA Of WinDlg Not defined. Program terminated.");
    Define(L"WinDlg");
    HWND second = WindowHandle(L"WinDlg");
    EXPECT_TRUE(IsWindow(second));
    wchar_t class_name[64] = {};
    GetClassNameW(second, class_name, 64);
    EXPECT_STREQ(class_name, L"KitWindow_WinDlg");
}

// Alt+F4 reaches a window that does not let the user close it without a question: it stays;
// the program's release closes it all the same.
TEST_F(ModalWindowTest, UserCloseRefusedWhereTheWindowAsksTheProgramsReleaseNot) {
    Define(L"WinDlg", false);
    bool stayed = false;
    LoopScript script({
        {"active", [] { return Active(L"WinDlg"); },
         [] { SendMessageW(WindowHandle(L"WinDlg"), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"still there", nullptr,
         [&] {
             stayed = IsWindowDefined(L"WinDlg");
             ReleaseWindow(L"WinDlg");
         }},
    });
    ActivateModalWindow(L"WinDlg");
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(IsWindowDefined(L"WinDlg"));
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
}

// Both windows released from inside the inner loop, the outer one first: the outer window is
// destroyed while the inner loop runs, and its loop ends once the inner one has returned.
TEST_F(ModalWindowTest, BothWindowsReleasedFromTheInnerLoopEndBothLoopsInTurn) {
    Define(L"WinOuter");
    MessageRecorder recorder;
    LoopScript script({
        {"outer active", [] { return Active(L"WinOuter"); },
         [&] {
             recorder.Name(WindowHandle(L"WinOuter"), "outer");
             Define(L"WinInner");
             ActivateModalWindow(L"WinInner");
             recorder.Add("inner returned");
         }},
        {"inner active", [] { return Active(L"WinInner"); },
         [&] {
             recorder.Name(WindowHandle(L"WinInner"), "inner");
             EXPECT_FALSE(IsWindowEnabled(WindowHandle(L"WinOuter")));
             ReleaseWindow(L"WinOuter");
             ReleaseWindow(L"WinInner");
         }},
    });
    ActivateModalWindow(L"WinOuter");
    recorder.Add("outer returned");
    const std::vector<std::string> expected = {"close outer",    "destroyed outer",
                                               "close inner",    "destroyed inner",
                                               "inner returned", "outer returned"};
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
}

TEST_F(ModalWindowTest, TabMovesTheFocusInTheNestedLoopAndOtherMessagesReachTheirControl) {
    int clicks = 0;
    DefineKeysWindow([&] { ++clicks; });
    auto box = [](const wchar_t* name) { return ControlNamed(L"WinKeys", name).hwnd; };
    LoopScript script({
        {"focus on the first box", [&] { return GetFocus() == box(L"chkFirst"); },
         [&] {
             PostMessageW(box(L"chkFirst"), WM_KEYDOWN, VK_TAB, 0);
             // A click's notification, which moves no focus.
             PostMessageW(WindowHandle(L"WinKeys"), WM_COMMAND,
                          MAKEWPARAM(ControlNamed(L"WinKeys", L"chkSecond").id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(box(L"chkSecond")));
         }},
        {"focus on the second box, clicked",
         [&] { return GetFocus() == box(L"chkSecond") && clicks == 1; },
         [] { ReleaseWindow(L"WinKeys"); }},
    });
    ActivateModalWindow(L"WinKeys");
    EXPECT_TRUE(script.finished()) << script.pending();
    EXPECT_EQ(clicks, 1);
}

// The main window, which a modal window has disabled and which so takes no keys, is activated: by
// the platform when a box that it owns has closed, or by a foreground request as the kit makes
// for the tray menu (outside the tray's own calls). The activation and the focus go on to the top
// modal window's focused control, or to the box that window waits behind. With no modal window
// open, the main window keeps the activation.
TEST_F(ModalWindowTest, TheMainWindowActivatedWhileAModalWindowIsOpenHandsTheInputOn) {
    enum class Open { Nothing, ModalWindow, ModalWindowWithoutControls, ModalWindowsBox };
    struct Case {
        const char* label;
        std::function<void(HWND)> activate;
        Open open;
    };
    auto set_active = [](HWND window) { SetActiveWindow(window); };
    auto set_foreground = [](HWND window) { SetForegroundWindow(window); };
    const Case cases[] = {
        {"as a box closing does, nothing open", set_active, Open::Nothing},
        {"as the tray menu does, nothing open", set_foreground, Open::Nothing},
        {"as a box closing does", set_active, Open::ModalWindow},
        {"as the tray menu does", set_foreground, Open::ModalWindow},
        {"as a box closing does, the modal window focused itself", set_active,
         Open::ModalWindowWithoutControls},
        {"as a box closing does, behind the modal window's box", set_active, Open::ModalWindowsBox},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const HWND main = WindowHandle(L"WinTest");
        HWND active = nullptr;
        HWND focus = nullptr;
        auto activate_main = [&] {
            test.activate(main);
            active = GetActiveWindow();
            focus = GetFocus();
        };
        if (test.open == Open::Nothing) {
            SetActiveWindow(nullptr);
            activate_main();
            EXPECT_EQ(active, main);
            EXPECT_EQ(focus, main);
            continue;
        }
        const bool controls = test.open != Open::ModalWindowWithoutControls;
        DefineKeysWindow({}, controls);
        auto box = [](const wchar_t* name) { return ControlNamed(L"WinKeys", name).hwnd; };
        auto initial_focus = [&] { return controls ? box(L"chkFirst") : WindowHandle(L"WinKeys"); };
        HWND modal = nullptr;
        HWND second = nullptr;
        HWND focused_control = nullptr;
        HWND modal_box = nullptr;
        std::vector<testing_support::ScriptStep> steps = {
            {"focus on its first control", [&] { return GetFocus() == initial_focus(); },
             [&] {
                 modal = WindowHandle(L"WinKeys");
                 second = controls ? box(L"chkSecond") : modal;
                 SetFocus(second); // not the first: its own focused control
                 focused_control = GetFocus();
                 if (test.open == Open::ModalWindowsBox)
                     MsgWarning(L"The modal window waits behind this box.", L"Error");
                 else
                     activate_main();
                 ReleaseWindow(L"WinKeys");
             }},
        };
        if (test.open == Open::ModalWindowsBox)
            steps.push_back({"box up", [] { return ErrorBox() != nullptr; },
                             [&] {
                                 modal_box = ErrorBox();
                                 activate_main();
                                 PostMessageW(modal_box, WM_COMMAND, IDOK, 0);
                             }});
        LoopScript script(std::move(steps));
        ActivateModalWindow(L"WinKeys");
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        EXPECT_EQ(focused_control, second) << "set-up: the focus on the second box";
        EXPECT_FALSE(IsWindowDefined(L"WinKeys"));
        if (test.open == Open::ModalWindowsBox) {
            EXPECT_EQ(active, modal_box) << "the box the top window waits behind";
        } else {
            EXPECT_EQ(active, modal) << "the main window is " << main;
            EXPECT_EQ(focus, focused_control) << "the main window is " << main;
        }
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// A warning of a tray command is the newest of what is open: a tray menu opened while it is up,
// and left with nothing chosen, hands the input back to it, not to a modal window opened before
// it, nor to the main window it disables. A second command's warning given meanwhile is newer
// still and takes the input first; once the warnings have closed, the modal window or the main
// window has it again. Everything runs through the tray's own calls, as the owner-drawn menu
// makes them.
TEST_F(ModalWindowTest, ATrayCommandsWarningKeepsTheInputThroughLaterTrayMenus) {
    struct Case {
        const char* label;
        bool modal_open;
        bool second_warning;
    };
    const Case cases[] = {
        {"nothing open", false, false},
        {"a modal window open", true, false},
        {"nothing open, a second warning", false, true},
        {"a modal window open, a second warning", true, true},
    };
    const std::wstring first_title = L"First warning";
    const std::wstring second_title = L"Second warning";
    auto is_above = [](HWND upper, HWND lower) {
        for (HWND below = GetWindow(upper, GW_HWNDNEXT); below;
             below = GetWindow(below, GW_HWNDNEXT))
            if (below == lower)
                return true;
        return false;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const HWND main = WindowHandle(L"WinTest");
        HWND modal = nullptr;
        HWND focused_control = nullptr;
        HWND first = nullptr;
        HWND second = nullptr;
        HWND active_after_menu = nullptr;
        HWND active_under_second = nullptr;
        HWND active_after_second = nullptr;
        HWND active_at_end = nullptr;
        HWND focus_at_end = nullptr;
        bool first_above_modal = false;
        auto first_command = [&] {
            TrayCommand([&] { MsgWarning(L"The first command warns.", first_title); });
            active_at_end = GetActiveWindow();
            focus_at_end = GetFocus();
        };
        std::vector<testing_support::ScriptStep> steps;
        if (test.modal_open) {
            DefineKeysWindow();
            steps.push_back(
                {"modal window focused",
                 [] { return GetFocus() == ControlNamed(L"WinKeys", L"chkFirst").hwnd; },
                 [&] {
                     modal = WindowHandle(L"WinKeys");
                     focused_control = GetFocus();
                     first_command();
                     ReleaseWindow(L"WinKeys");
                 }});
        }
        steps.push_back(
            {"first warning up",
             [&] { return (first = testing_support::ThreadMessageBox(first_title)); },
             [&] {
                 TrayCommand({}); // the menu left with nothing chosen
                 active_after_menu = GetActiveWindow();
                 first_above_modal = !modal || is_above(first, modal);
                 if (test.second_warning) {
                     TrayCommand([&] { MsgWarning(L"The second command warns.", second_title); });
                     active_after_second = GetActiveWindow();
                 }
                 PostMessageW(first, WM_COMMAND, IDOK, 0);
             }});
        if (test.second_warning)
            steps.push_back(
                {"second warning up",
                 [&] { return (second = testing_support::ThreadMessageBox(second_title)); },
                 [&] {
                     TrayCommand({});
                     active_under_second = GetActiveWindow();
                     PostMessageW(second, WM_COMMAND, IDOK, 0);
                 }});
        LoopScript script(std::move(steps));
        if (test.modal_open)
            ActivateModalWindow(L"WinKeys");
        else
            first_command();
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        EXPECT_EQ(active_after_menu, first)
            << "the main window is " << main << ", the modal " << modal;
        EXPECT_TRUE(first_above_modal) << "the modal window raised over the newer warning";
        if (test.second_warning) {
            EXPECT_EQ(active_under_second, second) << "the first warning is " << first;
            EXPECT_EQ(active_after_second, first) << "the main window is " << main;
        }
        if (test.modal_open) {
            EXPECT_EQ(active_at_end, modal) << "the main window is " << main;
            EXPECT_EQ(focus_at_end, focused_control);
        } else {
            EXPECT_EQ(active_at_end, main);
        }
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

// A tray command run while the main window is hidden beneath a modal window warns in a box of the
// main window's, as it does while the main window shows: the modal window stays enabled under the
// warning and can be closed first, and the warning then has the input.
TEST_F(ModalWindowTest, ATrayCommandsWarningIsTheHiddenMainWindowsAndTheModalWindowClosesFirst) {
    const HWND main = WindowHandle(L"WinTest");
    HWND owner = nullptr;
    HWND warning = nullptr;
    bool modal_enabled_under_the_warning = false;
    bool warning_up_after_the_modal = false;
    HWND active_after_the_modal = nullptr;
    DefineKeysWindow();
    LoopScript script({
        {"modal window active", [] { return Active(L"WinKeys"); },
         [] {
             HideWindowByName(L"WinTest");
             TrayCommand([] { MsgWarning(L"A tray command's warning.", L"Error"); });
         }},
        {"warning up", [&] { return (warning = ErrorBox()) != nullptr; },
         [&] {
             owner = GetWindow(warning, GW_OWNER);
             modal_enabled_under_the_warning = IsWindowEnabled(WindowHandle(L"WinKeys")) != FALSE;
             ReleaseWindow(L"WinKeys");
         }},
        {"modal window closed", [] { return !IsWindowDefined(L"WinKeys"); },
         [&] {
             warning_up_after_the_modal = IsWindowVisible(warning) != FALSE;
             active_after_the_modal = GetActiveWindow();
             PostMessageW(warning, WM_COMMAND, IDOK, 0);
         }},
    });
    ActivateModalWindow(L"WinKeys");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_EQ(owner, main) << "the warning is not the main window's";
    EXPECT_TRUE(modal_enabled_under_the_warning);
    EXPECT_TRUE(warning_up_after_the_modal);
    EXPECT_EQ(active_after_the_modal, warning) << "the hidden main window is " << main;
    ShowWindow(main, SW_SHOWNA);
}

// The "TopMost" property moves the window in the z-order alone: the window active before stays
// active, whether the window shows or is hidden (the clock's tests check the z-order itself).
TEST_F(ModalWindowTest, TheTopMostPropertyActivatesNothing) {
    const HWND main = WindowHandle(L"WinTest");
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        ShowWindow(main, shown ? SW_SHOWNA : SW_HIDE);
        HWND other = CreateWindowExW(0, L"Static", L"another window", WS_POPUP | WS_VISIBLE, 200,
                                     200, 50, 50, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(other);
        SetActiveWindow(other);
        ASSERT_EQ(GetActiveWindow(), other) << "set-up";
        for (const bool topmost : {true, false}) {
            SetWindowTopMost(L"WinTest", topmost);
            EXPECT_EQ(GetActiveWindow(), other) << "after TopMost " << topmost;
        }
        DestroyWindow(other);
    }
}

// The rule for the input, through the calls the program makes: whoever activated what, the input
// goes to the newest of what is open, a box as much as a modal window; a window the user clicks
// and that is enabled keeps it; a hidden main window gets none from the kit.
TEST_F(ModalWindowTest, TheInputGoesToTheNewestOfWhatIsOpenWhateverWasActivated) {
    struct Outcome {
        HWND active = nullptr;  // the active window where the case looks
        HWND belongs = nullptr; // where the input belongs then
        HWND never = nullptr;   // or, where it belongs nowhere, the window it must not be with
    };
    struct Case {
        const char* label;
        std::function<void(Outcome&)> play;
    };
    const HWND main = WindowHandle(L"WinTest");
    // A box owned by a window of the kit that is defined but not shown, as the media window's
    // report of a file it cannot open is owned by the alarm window being built: it disables
    // that window only, so the main window stays enabled.
    auto box_of_a_window_being_built = [](const std::function<void(HWND box)>& while_up) {
        Define(L"WinBuilt");
        LoopScript script({{"box up", [] { return ErrorBox() != nullptr; },
                            [&] {
                                while_up(ErrorBox());
                                PostMessageW(ErrorBox(), WM_COMMAND, IDOK, 0);
                            }}});
        {
            const OpenBoxScope scope;
            MessageBoxW(WindowHandle(L"WinBuilt"), L"The file cannot be played.", L"Error", MB_OK);
        }
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        DestroyWindow(WindowHandle(L"WinBuilt")); // never activated, so not released
    };
    // Hides the main window with another program's window next beneath it, where the platform
    // moves the activation of a window that hides; the active window after the hide.
    auto hide_main = [main] {
        HWND other = CreateWindowExW(0, L"Static", L"another program", WS_POPUP, 200, 200, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
        SetWindowPos(other, main, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        HideWindowByName(L"WinTest");
        const HWND active = GetActiveWindow();
        DestroyWindow(other);
        return active;
    };
    const Case cases[] = {
        {"the older of two boxes closed beneath the newer one",
         [&](Outcome& outcome) {
             DefineKeysWindow();
             HWND first = nullptr;
             HWND second = nullptr;
             LoopScript script({
                 {"modal window focused",
                  [] { return GetFocus() == ControlNamed(L"WinKeys", L"chkFirst").hwnd; },
                  [] {
                      MsgWarning(L"The modal window's own warning.", L"First");
                      ReleaseWindow(L"WinKeys");
                  }},
                 {"first box up",
                  [&] { return (first = testing_support::ThreadMessageBox(L"First")); },
                  [] { TrayCommand([] { MsgWarning(L"A tray command's warning.", L"Second"); }); }},
                 {"second box up",
                  [&] { return (second = testing_support::ThreadMessageBox(L"Second")); },
                  [&] {
                      // The user answers the older box: it is active as it closes, and the
                      // platform activates its owner, the modal window.
                      SetActiveWindow(first);
                      PostMessageW(first, WM_COMMAND, IDOK, 0);
                  }},
                 {"first box closed", [&] { return !IsWindowVisible(first); },
                  [&] {
                      outcome = {.active = GetActiveWindow(), .belongs = second};
                      PostMessageW(second, WM_COMMAND, IDOK, 0);
                  }},
             });
             ActivateModalWindow(L"WinKeys");
             EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
         }},
        {"the tray menu ended over a box whose owner is not disabled",
         [&](Outcome& outcome) {
             box_of_a_window_being_built([&](HWND box) {
                 TrayCommand({});
                 outcome = {.active = GetActiveWindow(), .belongs = box};
             });
         }},
        {"the enabled main window activated by the program, a box up",
         [&](Outcome& outcome) {
             box_of_a_window_being_built([&](HWND box) {
                 SetActiveWindow(main);
                 outcome = {.active = GetActiveWindow(), .belongs = box};
             });
         }},
        {"the enabled main window clicked, a box up",
         [&](Outcome& outcome) {
             box_of_a_window_being_built([&](HWND) {
                 testing_support::ClickToActivate(main);
                 outcome = {.active = GetActiveWindow(), .belongs = main};
             });
         }},
        {"the main window hidden by a tray command, its warning up",
         [&](Outcome& outcome) {
             LoopScript script({{"box up", [] { return ErrorBox() != nullptr; },
                                 [&] {
                                     TrayCommand([&] {
                                         outcome = {.active = hide_main(), .belongs = ErrorBox()};
                                     });
                                     PostMessageW(ErrorBox(), WM_COMMAND, IDOK, 0);
                                 }}});
             TrayCommand([] { MsgWarning(L"A tray command's warning.", L"Error"); });
             EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
         }},
        {"the main window hidden by a tray command, a modal window open",
         [&](Outcome& outcome) {
             DefineKeysWindow();
             LoopScript script({{"modal window active", [] { return Active(L"WinKeys"); },
                                 [&] {
                                     TrayCommand([&] {
                                         outcome = {.active = hide_main(),
                                                    .belongs = WindowHandle(L"WinKeys")};
                                     });
                                     ReleaseWindow(L"WinKeys");
                                 }}});
             ActivateModalWindow(L"WinKeys");
             EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
         }},
        {"a modal window closed while the main window is hidden",
         [&](Outcome& outcome) {
             DefineKeysWindow();
             LoopScript script({{"modal window active", [] { return Active(L"WinKeys"); },
                                 [] {
                                     HideWindowByName(L"WinTest");
                                     ReleaseWindow(L"WinKeys");
                                 }}});
             ActivateModalWindow(L"WinKeys");
             EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
             outcome = {.active = GetActiveWindow(), .never = main};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        ShowWindow(main, SW_SHOW);
        SetActiveWindow(main);
        Outcome outcome;
        test.play(outcome);
        if (outcome.never) {
            EXPECT_NE(outcome.active, outcome.never) << "the hidden main window has the input";
        } else {
            EXPECT_TRUE(outcome.belongs) << "set-up";
            EXPECT_EQ(outcome.active, outcome.belongs) << "the main window is " << main;
        }
        EXPECT_TRUE(IsWindowEnabled(main));
    }
}

} // namespace
} // namespace kit
