// A modal window whose handler waits behind a message box of its own while other windows open
// and close in the box's message loop: the window stays disabled until its box closes, and the
// handler's release of the window after the box does nothing when the window is gone.
#include "kit/error.h"
#include "kit/main_window.h"
#include "kit/message_box.h"
#include "kit/modal_window.h"
#include "kit/window.h"
#include "tests/kit/test_window_fixture.h"
#include "tests/support/box_text.h"
#include "tests/support/loop_script.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using testing_support::LoopScript;

const std::wstring kBoxTitle = L"Boxed window test";

class BoxedWindowTest : public TestWindowFixture {
  protected:
    static HWND Box() { return testing_support::ThreadMessageBox(kBoxTitle); }
    static void AltF4(const std::wstring& name) {
        PostMessageW(WindowHandle(name), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // The box's owner and the focus once the box had returned.
    struct AfterBox {
        bool owner_enabled = false;
        HWND focus = nullptr;
    };
    // A warning owned by the active window.
    static AfterBox Warn() {
        HWND owner = GetActiveWindow();
        MsgWarning(L"Its owner waits behind this box.", kBoxTitle);
        return {.owner_enabled = IsWindow(owner) && IsWindowEnabled(owner), .focus = GetFocus()};
    }
    // The handler of "WinOuter" that warns, then releases its window.
    static void WarnThenRelease(std::wstring& release_error, AfterBox* after_box = nullptr) {
        const AfterBox after = Warn();
        if (after_box)
            *after_box = after;
        try {
            ReleaseWindow(L"WinOuter");
        } catch (const Error& error) {
            release_error = error.Text();
        }
    }
};

TEST_F(BoxedWindowTest, AWindowBehindItsOwnBoxStaysDisabledWhenAWindowAboveItCloses) {
    Define(L"WinOuter");
    std::wstring release_error;
    AfterBox after_box;
    HWND outer = nullptr;
    HWND box_owner = nullptr;
    bool outer_enabled = true;
    bool main_enabled = true;
    HWND active = nullptr;
    HWND box = nullptr;
    LoopScript script({
        {"outer active", [] { return Active(L"WinOuter"); },
         [&] {
             outer = WindowHandle(L"WinOuter");
             WarnThenRelease(release_error, &after_box);
         }},
        {"box up", Box,
         [&] {
             box_owner = GetWindow(Box(), GW_OWNER);
             Define(L"WinInner");
             ActivateModalWindow(L"WinInner");
         }},
        {"inner active", [] { return Active(L"WinInner"); }, [] { AltF4(L"WinInner"); }},
        {"inner closed", [] { return !IsWindowDefined(L"WinInner"); },
         [&] {
             outer_enabled = IsWindowEnabled(WindowHandle(L"WinOuter"));
             main_enabled = IsWindowEnabled(WindowHandle(L"WinTest"));
             active = GetActiveWindow();
             box = Box();
             PostMessageW(Box(), WM_COMMAND, IDOK, 0);
         }},
    });
    ActivateModalWindow(L"WinOuter");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_EQ(box_owner, outer) << "set-up: the box belongs to the outer window";
    EXPECT_FALSE(outer_enabled) << "the outer window waits behind its own box";
    EXPECT_FALSE(main_enabled) << "the main window waits behind the outer window";
    EXPECT_EQ(active, box) << "the input goes to the box";
    EXPECT_TRUE(after_box.owner_enabled) << "the top window once its box has closed";
    EXPECT_EQ(after_box.focus, outer);
    EXPECT_EQ(release_error, L"") << "the release after the box";
    EXPECT_FALSE(IsWindowDefined(L"WinOuter"));
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
}

// The box is closed while a window opened in its loop is still up above the box's owner: the
// platform enables the owner again, but only the top window takes the input, so the owner stays
// disabled until the window above it has closed. The box's call returns only then (that window's
// loop runs inside the box's), with its owner enabled and focused.
TEST_F(BoxedWindowTest, ABoxClosedBeneathTheTopWindowLeavesItsOwnerDisabled) {
    struct Case {
        const char* label;
        std::wstring owner;
    };
    const Case cases[] = {
        {"a modal window's box", L"WinOuter"},
        {"the main window's box", L"WinTest"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        std::wstring release_error;
        AfterBox after_box;
        HWND owner = nullptr;
        bool owner_as_meant = false;
        bool box_was_active = false;
        bool owner_enabled = true;
        bool main_enabled = true;
        bool inner_enabled = false;
        std::wstring active = L"(none)";
        std::vector<testing_support::ScriptStep> steps = {
            {"box up", Box,
             [&] {
                 owner = GetWindow(Box(), GW_OWNER);
                 owner_as_meant = owner == WindowHandle(test.owner);
                 Define(L"WinInner");
                 ActivateModalWindow(L"WinInner");
             }},
            {"inner active", [] { return Active(L"WinInner"); },
             [&] {
                 SetActiveWindow(Box()); // as the user's click on its button does first
                 box_was_active = GetActiveWindow() == Box();
                 PostMessageW(Box(), WM_COMMAND, IDOK, 0);
             }},
            {"box closed", [] { return !Box(); },
             [&] {
                 owner_enabled = IsWindowEnabled(owner);
                 main_enabled = IsWindowEnabled(WindowHandle(L"WinTest"));
                 inner_enabled = IsWindowEnabled(WindowHandle(L"WinInner"));
                 if (Window* window = WindowOfHandle(GetActiveWindow()))
                     active = window->name;
                 AltF4(L"WinInner");
             }},
        };
        if (test.owner == L"WinOuter") {
            Define(L"WinOuter");
            steps.insert(steps.begin(), {"outer active", [] { return Active(L"WinOuter"); },
                                         [&] { WarnThenRelease(release_error, &after_box); }});
            LoopScript script(std::move(steps));
            ActivateModalWindow(L"WinOuter");
            EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
            EXPECT_FALSE(IsWindowDefined(L"WinOuter"));
        } else {
            LoopScript script(std::move(steps));
            SetActiveWindow(WindowHandle(L"WinTest"));
            after_box = Warn();
            EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        }
        EXPECT_TRUE(owner_as_meant) << "set-up: the box's owner";
        EXPECT_TRUE(box_was_active) << "set-up: the box takes the click";
        EXPECT_FALSE(owner_enabled) << "the box's owner beneath the top window";
        EXPECT_FALSE(main_enabled) << "the main window beneath the top window";
        EXPECT_TRUE(inner_enabled) << "the top window";
        // The box's owner, activated as the box closes, hands the activation on to it.
        EXPECT_EQ(active, L"WinInner") << "the top window takes the input";
        EXPECT_TRUE(after_box.owner_enabled) << "once the window above has closed";
        EXPECT_EQ(after_box.focus, owner);
        EXPECT_EQ(release_error, L"");
        EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
    }
}

// A command run from the tray while a modal window is open warns with the main window in front:
// the box's owner is the main window, which the modal window had disabled, so the box leaves it
// disabled when it closes. Whichever closes first, the box stays up until the user closes it
// (the modal window's end does not end the box's loop), and once neither is open the main
// window takes the input again.
TEST_F(BoxedWindowTest, AWarningOwnedByTheDisabledMainWindowLeavesItUsableInEitherOrder) {
    struct Case {
        const char* label;
        bool modal_first;
    };
    for (const Case& test :
         {Case{"the modal window closed first", true}, Case{"the box closed first", false}}) {
        SCOPED_TRACE(test.label);
        Define(L"WinOuter");
        HWND box_owner = nullptr;
        bool box_up_after_modal = false;
        bool main_enabled_under_box = true;
        bool main_enabled_under_modal = true;
        bool outer_enabled_after_box = false;
        bool warned = false;
        std::vector<testing_support::ScriptStep> steps = {
            {"outer active", [] { return Active(L"WinOuter"); },
             [&] {
                 // As the tray menu and its command do.
                 ActivateForTray(WindowNamed(L"WinTest"));
                 Warn();
                 EndTrayActivation();
                 warned = true;
             }},
            {"box up", Box,
             [&] {
                 box_owner = GetWindow(Box(), GW_OWNER);
                 if (test.modal_first)
                     AltF4(L"WinOuter");
                 else
                     PostMessageW(Box(), WM_COMMAND, IDOK, 0);
             }},
        };
        if (test.modal_first)
            steps.push_back({"outer closed", [] { return !IsWindowDefined(L"WinOuter"); },
                             [&] {
                                 box_up_after_modal = Box() != nullptr;
                                 main_enabled_under_box = IsWindowEnabled(WindowHandle(L"WinTest"));
                                 if (HWND box = Box())
                                     PostMessageW(box, WM_COMMAND, IDOK, 0);
                             }});
        else
            steps.push_back({"box closed", [&] { return warned; },
                             [&] {
                                 main_enabled_under_modal =
                                     IsWindowEnabled(WindowHandle(L"WinTest"));
                                 outer_enabled_after_box =
                                     IsWindowEnabled(WindowHandle(L"WinOuter"));
                                 AltF4(L"WinOuter");
                             }});
        LoopScript script(std::move(steps));
        ActivateModalWindow(L"WinOuter"); // returns after the box: its loop runs inside
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        EXPECT_EQ(box_owner, WindowHandle(L"WinTest")) << "set-up: the box's owner";
        if (test.modal_first) {
            EXPECT_TRUE(box_up_after_modal) << "the warning stays up until the user closes it";
            EXPECT_FALSE(main_enabled_under_box) << "the main window waits behind the box";
        } else {
            EXPECT_FALSE(main_enabled_under_modal) << "the main window waits behind the window";
            EXPECT_TRUE(outer_enabled_after_box) << "the top window takes the input again";
        }
        EXPECT_TRUE(warned);
        EXPECT_FALSE(Box());
        EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest"))) << "no window and no box is open";
    }
}

// The window is closed while its handler waits behind the box (a disabled window takes no
// Alt+F4, but a close request still reaches it); the handler's release then finds the window
// gone and does nothing. A name that was never defined is still an error.
TEST_F(BoxedWindowTest, AReleaseOfAWindowAlreadyGoneDoesNothing) {
    Define(L"WinOuter");
    std::wstring release_error = L"(not run)";
    LoopScript script({
        {"outer active", [] { return Active(L"WinOuter"); },
         [&] {
             release_error.clear();
             WarnThenRelease(release_error);
         }},
        {"box up", Box, [] { PostMessageW(WindowHandle(L"WinOuter"), WM_CLOSE, 0, 0); }},
        {"outer gone", [] { return !IsWindowDefined(L"WinOuter"); },
         [] {
             if (HWND box = Box())
                 PostMessageW(box, WM_COMMAND, IDOK, 0);
         }},
    });
    ActivateModalWindow(L"WinOuter");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_EQ(release_error, L"");
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
    try {
        ReleaseWindow(L"WinNever");
        ADD_FAILURE() << "a window never defined released without an error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Text(), L"Window: WinNever is not defined. Program terminated.");
    }
}

// A stray quit message ends the loop of a warning that the main window owns, with no modal
// window open: the warning goes unread, and the main window, which the box disabled, takes the
// input again all the same. (The box re-posts the quit; the kit's loops let it pass.)
TEST_F(BoxedWindowTest, AWarningEndedByAStrayQuitLeavesTheMainWindowUsable) {
    const HWND main = WindowHandle(L"WinTest");
    HWND box_owner = nullptr;
    bool main_enabled_under_box = true;
    LoopScript script({
        {"box up", Box,
         [&] {
             box_owner = GetWindow(Box(), GW_OWNER);
             main_enabled_under_box = IsWindowEnabled(main);
             PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 0, 0);
         }},
    });
    SetActiveWindow(main);
    const AfterBox after_box = Warn();
    MSG quit;
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE); // the quit, not to end a later loop
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_EQ(box_owner, main) << "set-up: the main window's warning";
    EXPECT_FALSE(main_enabled_under_box) << "set-up: the box disabled the main window";
    EXPECT_FALSE(Box()) << "the quit ended the box";
    EXPECT_TRUE(after_box.owner_enabled) << "the main window takes the input again";
}

} // namespace
} // namespace kit
