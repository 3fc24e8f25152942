// A modal window whose handler waits behind a message box of its own while other windows open
// and close in the box's message loop: the window stays disabled until its box closes, and the
// handler's release of the window after the box does nothing when the window is gone.
#include "kit/error.h"
#include "kit/main_window.h"
#include "kit/message_box.h"
#include "kit/modal_window.h"
#include "kit/window.h"
#include "tests/support/loop_script.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using testing_support::LoopScript;

const std::wstring kBoxTitle = L"Boxed window test";

class BoxedWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest", .title = L"test", .width = 100, .height = 50});
        EndWindow();
        ShowWindow(WindowHandle(L"WinTest"), SW_SHOWNA);
    }
    void TearDown() override { DestroyAllWindows(); }

    static void Define(const std::wstring& name) {
        DefineModalWindow(
            {.name = name, .owner = L"WinTest", .left = 10, .top = 10, .width = 80, .height = 30});
        EndWindow();
    }
    static bool Active(const std::wstring& name) {
        Window* window = FindWindowByName(name);
        return window && window->modal.active;
    }
    static HWND Box() {
        HWND box = FindWindowW(L"#32770", kBoxTitle.c_str());
        return box && IsWindowVisible(box) ? box : nullptr;
    }
    static void AltF4(const std::wstring& name) {
        PostMessageW(WindowHandle(name), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // The handler of "WinOuter" that warns, then releases its window.
    static void WarnThenRelease(std::wstring& release_error) {
        MsgWarning(L"The outer window waits behind this box.", kBoxTitle);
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
             WarnThenRelease(release_error);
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
    EXPECT_EQ(release_error, L"") << "the release after the box";
    EXPECT_FALSE(IsWindowDefined(L"WinOuter"));
    EXPECT_TRUE(IsWindowEnabled(WindowHandle(L"WinTest")));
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

} // namespace
} // namespace kit
