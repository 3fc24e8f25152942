// Labels: the platform styles their options give, their colours and fonts, the click handler,
// blinking, and releasing one inside its own handler.
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/timer.h"
#include "kit/window.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

class LabelTest : public testing::Test {
  protected:
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest", .title = L"test", .width = 200, .height = 100});
        // The main window's definition is ended first, so the labels each test defines without a
        // parent land on the modal window's definition, which stays open.
        EndWindow();
        DefineModalWindow({.name = L"WinDlg",
                           .owner = L"WinTest",
                           .width = 200,
                           .height = 100,
                           .background = RGB(0, 164, 0),
                           .font = L"Arial",
                           .font_size = 10});
    }
    // Destroying every window frees all window and control names, so each test can define the same
    // ones again.
    void TearDown() override { DestroyAllWindows(); }

    // ControlNamed ends the program with a fatal text if no such label is defined on WinDlg.
    static HWND Handle(const wchar_t* label) { return ControlNamed(L"WinDlg", label).hwnd; }

    // What the label's parent answers to WM_CTLCOLORSTATIC: the brush, and the DC's colours.
    struct Colours {
        HBRUSH brush;
        COLORREF text;
        COLORREF back;
        int mode;
    };
    // Sends WM_CTLCOLORSTATIC as the platform does before it paints a static control. The DC
    // starts with text RGB(1, 2, 3) and back RGB(4, 5, 6), so any colour the kit leaves alone
    // shows as these marker values.
    static Colours Painted(const wchar_t* label) {
        HDC dc = CreateCompatibleDC(nullptr);
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        // The message's result is the brush the label's background is filled with.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(WindowHandle(L"WinDlg"), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(Handle(label))));
        Colours colours{brush, GetTextColor(dc), GetBkColor(dc), GetBkMode(dc)};
        DeleteDC(dc);
        return colours;
    }
    // Reads a brush's colour through its LOGBRUSH, which is how the tests compare the kit's
    // brushes with system colours.
    static COLORREF BrushColour(HBRUSH brush) {
        LOGBRUSH info{};
        GetObjectW(brush, sizeof(info), &info);
        return info.lbColor;
    }
    // Takes the font handle the control reports through WM_GETFONT and returns that font's
    // LOGFONT.
    static LOGFONTW Font(HWND control) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
                   &font);
        return font;
    }
};

TEST_F(LabelTest, OptionsGiveTheirStyles) {
    DefineLabel({.name = L"lblPlain", .width = 50, .height = 20, .text = L"plain"});
    DefineLabel({.name = L"lblAll",
                 .width = 50,
                 .height = 20,
                 .text = L"all",
                 .transparent = true,
                 .centred = true,
                 .client_edge = true,
                 .on_click = [] {}});
    const LONG plain = GetWindowLongW(Handle(L"lblPlain"), GWL_STYLE);
    const LONG all = GetWindowLongW(Handle(L"lblAll"), GWL_STYLE);
    EXPECT_EQ(plain & SS_TYPEMASK, SS_LEFT);
    // SS_NOTIFY is set only when a click handler is given, so a plain label sends no STN_CLICKED.
    EXPECT_EQ(plain & SS_NOTIFY, 0) << "no click handler, no click notifications";
    EXPECT_EQ(all & SS_TYPEMASK, SS_CENTER);
    // centred gives SS_CENTER but not SS_CENTERIMAGE: the text is centred across, and its vertical
    // place is unchanged.
    EXPECT_EQ(all & (SS_NOTIFY | SS_CENTERIMAGE), SS_NOTIFY) << "centred across only";
    EXPECT_EQ(GetWindowLongW(Handle(L"lblPlain"), GWL_EXSTYLE) &
                  (WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE),
              0);
    EXPECT_EQ(GetWindowLongW(Handle(L"lblAll"), GWL_EXSTYLE) &
                  (WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE),
              WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE);
    // Control names are matched ignoring case, so "LBLALL" finds lblAll.
    EXPECT_EQ(LabelText(L"WinDlg", L"LBLALL"), L"all");
    SetLabelText(L"WinDlg", L"lblAll", L"30%");
    EXPECT_EQ(LabelText(L"WinDlg", L"lblAll"), L"30%");
}

TEST_F(LabelTest, ColoursPaintedByTheKit) {
    DefineLabel({.name = L"lblDefault", .width = 10, .height = 10});
    DefineLabel({.name = L"lblBack", .width = 10, .height = 10, .background = RGB(255, 255, 255)});
    DefineLabel({.name = L"lblText", .width = 10, .height = 10, .text_colour = RGB(0, 0, 220)});
    DefineLabel({.name = L"lblClear", .width = 10, .height = 10, .transparent = true});

    Colours back = Painted(L"lblBack");
    EXPECT_EQ(BrushColour(back.brush), RGB(255, 255, 255));
    EXPECT_EQ(back.back, RGB(255, 255, 255));
    // A background of its own changes only the brush and the back colour; the text takes the
    // system's window text colour.
    EXPECT_EQ(back.text, GetSysColor(COLOR_WINDOWTEXT));

    Colours text = Painted(L"lblText");
    EXPECT_EQ(text.text, RGB(0, 0, 220));
    EXPECT_EQ(BrushColour(text.brush), GetSysColor(COLOR_BTNFACE));

    Colours clear = Painted(L"lblClear");
    // A transparent label gets the stock null brush, transparent mode and black text, so the
    // parent's green shows through.
    EXPECT_EQ(clear.brush, GetStockObject(NULL_BRUSH)) << "paints no background";
    EXPECT_EQ(clear.mode, TRANSPARENT);
    EXPECT_EQ(clear.text, RGB(0, 0, 0));

    Colours platform = Painted(L"lblDefault");
    EXPECT_EQ(BrushColour(platform.brush), GetSysColor(COLOR_BTNFACE)) << "the platform's face";
}

TEST_F(LabelTest, FontOfItsOwnElseTheWindowsAndItsOwnGoesWithIt) {
    DefineLabel({.name = L"lblBig", .width = 10, .height = 10, .font = L"Arial", .font_size = 24});
    DefineLabel({.name = L"lblSmall", .width = 10, .height = 10});
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Points become lfHeight as -MulDiv(points, dpi, 72): at 96 dpi, 24 pt gives -32 and the
    // window's 10 pt gives -13, since MulDiv rounds 13.33 to 13.
    EXPECT_EQ(Font(Handle(L"lblBig")).lfHeight, -MulDiv(24, dpi, 72));
    EXPECT_EQ(Font(Handle(L"lblSmall")).lfHeight, -MulDiv(10, dpi, 72)) << "the window's font";
    // A label without a font of its own shares the window's very handle, so releasing that label
    // must leave the window's font alone.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Handle(L"lblSmall"), WM_GETFONT, 0, 0)),
              FindWindowByName(L"WinDlg")->font.get());
    auto own = reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(L"lblBig"), WM_GETFONT, 0, 0));
    ReleaseControl(L"WinDlg", L"lblBig");
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(own), 0u) << "the label's font is deleted with it";
}

TEST_F(LabelTest, ClickRunsTheHandlerWithTheEventContext) {
    std::wstring seen;
    DefineLabel({.name = L"lblClick", .width = 10, .height = 10, .on_click = [&] {
                     // CurrentEvent holds the names of the window and the control whose event is
                     // being handled.
                     seen = CurrentEvent().window + L"/" + CurrentEvent().control;
                 }});
    // Sent to the parent as the static control itself sends it on a click: the control's id and
    // STN_CLICKED in wParam, its handle in lParam.
    SendMessageW(WindowHandle(L"WinDlg"), WM_COMMAND,
                 MAKEWPARAM(ControlNamed(L"WinDlg", L"lblClick").id, STN_CLICKED),
                 reinterpret_cast<LPARAM>(Handle(L"lblClick")));
    EXPECT_EQ(seen, L"WinDlg/lblClick");
}

// A label releasing itself from its click handler: the name is free at once, the control goes
// once the handler has returned.
TEST_F(LabelTest, ReleasedInsideItsOwnHandlerGoesAfterTheHandlerReturns) {
    bool alive_inside = false;
    bool name_free_inside = false;
    DefineLabel({.name = L"lblSelf", .width = 10, .height = 10, .on_click = [&] {
                     HWND self = Handle(L"lblSelf");
                     // Inside the handler the record goes at once, while the platform window is
                     // kept until the handler returns.
                     ReleaseControl(L"WinDlg", L"lblSelf");
                     alive_inside = IsWindow(self);
                     name_free_inside = !FindControl(*FindWindowByName(L"WinDlg"), L"lblSelf");
                 }});
    HWND label = Handle(L"lblSelf");
    SendMessageW(WindowHandle(L"WinDlg"), WM_COMMAND,
                 MAKEWPARAM(ControlNamed(L"WinDlg", L"lblSelf").id, STN_CLICKED),
                 reinterpret_cast<LPARAM>(label));
    EXPECT_TRUE(alive_inside);
    EXPECT_TRUE(name_free_inside);
    // SendMessageW returns only after the handler has run, so by now the deferred destruction has
    // happened.
    EXPECT_FALSE(IsWindow(label));
}

TEST_F(LabelTest, BlinkingTimerFlipsTheLabelAndGoesWithIt) {
    DefineLabel({.name = L"lblBlink", .width = 10, .height = 10, .blinking = true});
    HWND label = Handle(L"lblBlink");
    // The blink timer is a control of the label's window, and BlinkTimerName derives its name from
    // the label's id.
    const std::wstring timer = BlinkTimerName(ControlNamed(L"WinDlg", L"lblBlink").id);
    Control* blink = FindControl(*FindWindowByName(L"WinDlg"), timer);
    ASSERT_TRUE(blink) << "no control " << testing::PrintToString(timer);
    // Sends WM_TIMER with the timer's id directly, so the test does not have to wait for the
    // platform's ticks.
    auto tick = [&] { SendMessageW(WindowHandle(L"WinDlg"), WM_TIMER, blink->id, 0); };
    auto shown = [&] { return (GetWindowLongW(label, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shown());
    tick();
    // Each tick flips WS_VISIBLE: shown, hidden, then shown again.
    EXPECT_FALSE(shown()) << "the first tick hides it";
    tick();
    EXPECT_TRUE(shown());
    // The platform timer runs at 500 ms: it was set on the window under the timer's id.
    EXPECT_TRUE(KillTimer(WindowHandle(L"WinDlg"), blink->id));
    ReleaseControl(L"WinDlg", L"lblBlink");
    // Releasing the label also releases its blink timer control.
    EXPECT_FALSE(FindControl(*FindWindowByName(L"WinDlg"), timer));
}

} // namespace
} // namespace kit
