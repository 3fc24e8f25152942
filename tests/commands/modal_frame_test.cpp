// The modal frame on the real, hidden clock: the window over the clock, its colours and font,
// and the nested loops with the rest of the program going on inside them.
#include "commands/modal_frame.h"
#include "commands/transparency_dialog.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "kit/window_class_name.h"
#include "tests/commands/dialog_test.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/menu_item.h"

#include <commctrl.h>

namespace vintrel {
namespace {

using testing_support::LoopScript;
using testing_support::MessageRecorder;
using testing_support::ScriptStep;

// A window name used only by these tests, opened directly on the frame next to kWinTra.
const std::wstring kWinOther = L"WinOther";

int g_ticks = 0;

class ModalFrameTest : public ClockFixture {
  protected:
    void SetUp() override {
        ClockFixture::SetUp();
        g_ticks = 0;
        // Always returns the same now, so ticks can be counted while the face stays the same.
        kit::SetLocalTimeSource([] {
            ++g_ticks;
            return now;
        });
    }

    static bool Open(const std::wstring& name) { return ModalWindowOpen(name); }
    static HWND Handle(const std::wstring& name) { return kit::WindowHandle(name); }
    static HWND Control(const std::wstring& window, const std::wstring& name) {
        return kit::ControlNamed(window, name).hwnd;
    }
    static void PressOk(const std::wstring& window) {
        // BM_CLICK is sent, not posted, so the button's action has run by the time PressOk
        // returns.
        SendMessageW(Control(window, kOkButton), BM_CLICK, 0, 0);
    }
    // The clock's one-second timer, as the platform posts it.
    static void PostTick() {
        // The timer id is looked up by name because WM_TIMER carries it in wParam. Posting instead
        // of sending makes the tick go through whichever loop is running.
        PostMessageW(app.hwin, WM_TIMER, kit::ControlNamed(kWinMain, kClockTimer).id, 0);
    }
    // A tray menu item chosen, as the menu posts it: by its position in the menu.
    static void ChooseTrayItem(int position) {
        HMENU menu = kit::FindWindowByName(kWinMain)->tray.menu.get();
        // GetMenuItemID turns the position into the item's command id, and WM_COMMAND carries it
        // with a high word of 0, as a menu sends it.
        SendMessageW(app.hwin, WM_COMMAND, MAKEWPARAM(GetMenuItemID(menu, position), 0), 0);
    }

    // A second window on the frame, with the follow-up recorded.
    static void OpenOther(MessageRecorder& recorder) {
        // recorder is captured by reference; the callers keep it alive until the window and its
        // follow-up are done.
        OpenModalFrame({
            .name = kWinOther,
            .ok_action = [] { kit::ReleaseWindow(kWinOther); },
            .follow_up = [&recorder] { recorder.Add("follow-up WinOther"); },
        });
    }

    static COLORREF ClassBackground(HWND window) {
        LOGBRUSH brush{};
        // The class brush is read back into a LOGBRUSH, whose lbColor is the colour it paints.
        GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)),
                   sizeof(brush), &brush);
        return brush.lbColor;
    }
};

TEST_F(ModalFrameTest, WindowOverTheClockInTheClockColourOrWhite) {
    struct Case {
        const char* what;
        bool ltra;
        int iclr;
        COLORREF background;
    } cases[] = {{"blue clock", false, 3, RGB(0, 0, 220)},
                 {"see-through chosen", true, 3, RGB(255, 255, 255)},
                 {"violet clock", false, 6, RGB(139, 0, 139)}};
    for (const Case& c : cases) {
        HGDIOBJ brush = nullptr, font_used = nullptr;
        app.ltra = c.ltra;
        app.iclr = c.iclr;
        // Each case moves the clock to a different x, so the expected left edge of 253 + iclr
        // shows the frame 3 pixels right of the clock and 3 below it.
        SetWindowPos(app.hwin, nullptr, 250 + c.iclr, 120, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        LoopScript script(
            {{"open", [] { return Open(kWinOther); },
              [&] {
                  HWND window = Handle(kWinOther);
                  RECT rect{};
                  GetWindowRect(window, &rect);
                  EXPECT_EQ(rect.left, 253 + c.iclr) << c.what;
                  EXPECT_EQ(rect.top, 123) << c.what;
                  EXPECT_EQ(rect.right - rect.left, 115) << c.what;
                  EXPECT_EQ(rect.bottom - rect.top, 34) << c.what;
                  EXPECT_EQ(ClassBackground(window), c.background) << c.what;
                  const LONG style = GetWindowLongW(window, GWL_STYLE);
                  // Of these five styles only WS_POPUP and WS_SYSMENU may be set: no caption, no
                  // sizing border and no minimise box.
                  EXPECT_EQ(
                      style & (WS_POPUP | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX),
                      WS_POPUP | WS_SYSMENU)
                      << c.what;
                  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
                  EXPECT_EQ(GetWindow(window, GW_OWNER), app.hwin);

                  // GetWindowRgn copies into an existing region, so an empty one is made first and
                  // deleted after use.
                  HRGN region = CreateRectRgn(0, 0, 0, 0);
                  EXPECT_EQ(GetWindowRgn(window, region), COMPLEXREGION) << c.what;
                  RECT box{};
                  GetRgnBox(region, &box);
                  DeleteObject(region);
                  EXPECT_EQ(box.right, 114) << "rounded 115 x 34";
                  EXPECT_EQ(box.bottom, 33);

                  HWND ok = Control(kWinOther, kOkButton);
                  RECT button{};
                  GetWindowRect(ok, &button);
                  // Converts the button's screen corners, the RECT read as two POINTs, to the
                  // window's client coordinates.
                  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
                  EXPECT_EQ(button.left, 90);
                  EXPECT_EQ(button.top, 5);
                  EXPECT_EQ(button.right, 115) << "the window's right edge";
                  EXPECT_EQ(button.bottom, 27);
                  LOGFONTW font{};
                  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0)),
                             sizeof(font), &font);
                  EXPECT_STREQ(font.lfFaceName, L"Arial");
                  HDC screen = GetDC(nullptr);
                  // 10 points in pixels at the screen's DPI, negative so that it names the
                  // character height. At 96 DPI, MulDiv(10, 96, 72) = 13, so the height is -13.
                  EXPECT_EQ(font.lfHeight, -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72));
                  ReleaseDC(nullptr, screen);
                  // The brush and font handles are kept so that, once the window has closed,
                  // GetObjectType can show that both were deleted (it returns 0 for a deleted
                  // handle).
                  brush = reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
                  font_used = reinterpret_cast<HGDIOBJ>(SendMessageW(ok, WM_GETFONT, 0, 0));
                  PressOk(kWinOther);
              }}});
        OpenModalFrame({.name = kWinOther, .ok_action = [] { kit::ReleaseWindow(kWinOther); }});
        EXPECT_TRUE(script.finished()) << c.what;
        EXPECT_EQ(GetObjectType(brush), 0u) << "the background brush goes with the window";
        EXPECT_EQ(GetObjectType(font_used), 0u) << "so does the window's font";
    }
}

TEST_F(ModalFrameTest, AlarmWindowFrameHasNoButtonNoRegionAndTwoPixelMargins) {
    // With the clock at (400, 300), the frame is expected 3 pixels right and 2 down, the 2 being
    // top_margin.
    SetWindowPos(app.hwin, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    LoopScript script(
        {{"open", [] { return Open(kWinOther); },
          [] {
              HWND window = Handle(kWinOther);
              RECT rect{};
              GetWindowRect(window, &rect);
              EXPECT_EQ(rect.left, 403);
              EXPECT_EQ(rect.top, 302);
              EXPECT_EQ(rect.bottom - rect.top, 36);
              EXPECT_FALSE(kit::FindControl(*kit::FindWindowByName(kWinOther), kOkButton));
              HRGN region = CreateRectRgn(0, 0, 0, 0);
              EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "square corners";
              DeleteObject(region);
              // With dialog_font false the window record keeps no font of its own.
              EXPECT_FALSE(kit::FindWindowByName(kWinOther)->font) << "the kit's font";
              // There is no OK button, so the step releases the window itself.
              kit::ReleaseWindow(kWinOther);
          }}});
    OpenModalFrame({.name = kWinOther, .top_margin = 2, .bottom_margin = 2, .dialog_font = false});
    EXPECT_TRUE(script.finished()) << script.pending();
}

// A second window opens on top of the first inside its loop; they close in the reverse order,
// each follow-up after its window has been destroyed, while the tick and the tray menu go on.
TEST_F(ModalFrameTest, NestedWindowsCloseInReverseOrderWithTheTickAndTrayGoingOn) {
    // Once Name gives a handle a label, the recorder logs that window's close and destroy
    // alongside the events added by hand.
    MessageRecorder recorder;
    int ticks_before = 0;
    LoopScript script({
        {"WinTra open", [] { return Open(kWinTra); },
         [&] {
             recorder.Name(Handle(kWinTra), "WinTra");
             // The snapshot comes before the post; the next step waits until the counter has moved
             // past it.
             ticks_before = g_ticks;
             PostTick();
         }},
        {"tick inside WinTra", [&] { return g_ticks > ticks_before; },
         [&] {
             recorder.Add("tick");
             OpenOther(recorder); // waits here, in the nested loop, until WinOther has closed
             recorder.Add("WinOther returned");
         }},
        {"WinOther open", [] { return Open(kWinOther); },
         [&] {
             recorder.Name(Handle(kWinOther), "WinOther");
             // While WinOther is open, both the clock and WinTra take no input; only the top
             // window does.
             EXPECT_FALSE(IsWindowEnabled(app.hwin));
             EXPECT_FALSE(IsWindowEnabled(Handle(kWinTra))) << "the window beneath";
             EXPECT_TRUE(IsWindowEnabled(Handle(kWinOther)));
             EXPECT_EQ(kit::TopModalWindow(), kit::FindWindowByName(kWinOther));
             EXPECT_EQ(GetFocus(), Control(kWinOther, kOkButton));
             ticks_before = g_ticks;
             PostTick();
         }},
        {"tick inside WinOther", [&] { return g_ticks > ticks_before; },
         [&] {
             recorder.Add("tick");
             // Sent from inside the nested loop, to show that tray commands still run while two
             // windows are open.
             ChooseTrayItem(tray_position::kHide);
             EXPECT_FALSE(IsWindowVisible(app.hwin)) << "a tray command ran inside the loop";
             EXPECT_TRUE(IsWindowVisible(Handle(kWinOther)));
             PressOk(kWinOther);
         }},
        {"WinOther closed", [] { return !kit::IsWindowDefined(kWinOther); },
         [&] {
             EXPECT_TRUE(IsWindowEnabled(Handle(kWinTra))) << "input handed back";
             EXPECT_FALSE(IsWindowEnabled(app.hwin)) << "until the last window closes";
             // Focus goes back to the control that held it in WinTra, not to its OK button.
             EXPECT_EQ(GetFocus(), Control(kWinTra, L"spnTra"));
             PressOk(kWinTra);
         }},
    });
    // Opens WinTra and runs the script inside its loop; it returns only after WinTra has closed.
    SetTraClock();
    recorder.Add("WinTra returned");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
    // Each window's close and destroy come before its follow-up, and the inner window finishes
    // entirely before the outer one.
    const std::vector<std::string> expected = {"tick",
                                               "tick",
                                               "close WinOther",
                                               "destroyed WinOther",
                                               "follow-up WinOther",
                                               "WinOther returned",
                                               "close WinTra",
                                               "destroyed WinTra",
                                               "WinTra returned"};
    EXPECT_EQ(recorder.events(), expected);
}

TEST_F(ModalFrameTest, AnOpenWindowIsNotOpenedTwiceNorTheClockShown) {
    HWND first = nullptr;
    LoopScript script({
        {"open", [] { return Open(kWinTra); },
         [&] {
             first = Handle(kWinTra);
             ChooseTrayItem(tray_position::kHide);
             ChooseTrayItem(tray_position::kTransparency); // returns at once
             EXPECT_EQ(Handle(kWinTra), first);
             EXPECT_FALSE(IsWindowVisible(app.hwin)) << "the guard comes before showing the clock";
             int windows = 0;
             // Counts this thread's windows whose class is WinTra's class; exactly one means the
             // second command made no new dialog.
             EnumThreadWindows(
                 GetCurrentThreadId(),
                 [](HWND window, LPARAM count) {
                     wchar_t name[64] = {};
                     GetClassNameW(window, name, 64);
                     *reinterpret_cast<int*>(count) +=
                         std::wstring(name) == kit::WindowClassName(kWinTra);
                     return TRUE;
                 },
                 reinterpret_cast<LPARAM>(&windows));
             EXPECT_EQ(windows, 1);
             PressOk(kWinTra);
         }},
    });
    SetTraClock();
    EXPECT_TRUE(script.finished()) << script.pending();
}

TEST_F(ModalFrameTest, OpeningWhileTheClockIsHiddenShowsTheClockFirst) {
    kit::HideWindowByName(kWinMain);
    bool clock_shown = false;
    LoopScript script({{"open", [] { return Open(kWinTra); },
                        [&] {
                            // Recorded inside the step, while the dialog is open.
                            clock_shown = IsWindowVisible(app.hwin);
                            PressOk(kWinTra);
                        }}});
    SetTraClock();
    EXPECT_TRUE(clock_shown);
}

// Activating the clock while a window is open brings that window forward again.
TEST_F(ModalFrameTest, ActivatingTheClockBringsTheOpenWindowForward) {
    HWND stranger = CreateWindowExW(0, L"STATIC", L"stranger", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                    nullptr, nullptr, nullptr, nullptr);
    // Walks up the z-order from lower through GW_HWNDPREV; it is true only if upper is met on the
    // way.
    auto above = [](HWND upper, HWND lower) {
        for (HWND window = GetWindow(lower, GW_HWNDPREV); window;
             window = GetWindow(window, GW_HWNDPREV))
            if (window == upper)
                return true;
        return false;
    };
    LoopScript script({{"open", [] { return Open(kWinTra); },
                        [&] {
                            HWND dialog = Handle(kWinTra);
                            // HWND_TOP without activation puts the stranger above the dialog, and
                            // the ASSERT confirms that start.
                            SetWindowPos(stranger, HWND_TOP, 0, 0, 0, 0,
                                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                            ASSERT_TRUE(above(stranger, dialog)) << "set-up";
                            // Activating the clock has to raise the open dialog above the stranger
                            // again.
                            SetActiveWindow(app.hwin);
                            EXPECT_TRUE(above(dialog, stranger));
                            PressOk(kWinTra);
                        }}});
    SetTraClock();
    // Destroyed only after SetTraClock returns, so the stranger exists for the whole check.
    DestroyWindow(stranger);
    EXPECT_TRUE(script.finished()) << script.pending();
}

} // namespace
} // namespace vintrel
