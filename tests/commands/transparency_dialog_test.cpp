// The transparency dialog on the real, hidden clock: its frame over the clock, the level
// stepped with the spinner, and what closing it applies to the clock.
#include "app/background.h"
#include "commands/transparency_dialog.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/spinner.h"
#include "tests/commands/dialog_test.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"

#include <commctrl.h>

#include <functional>

namespace vintrel {
namespace {

using testing_support::ScriptStep;

// Fixture for the kWinTra dialog opened through SetTraClock.
class TransparencyDialogTest : public DialogTest<kWinTra, SetTraClock> {
  protected:
    static HWND Dialog() { return kit::WindowHandle(kWinTra); }
    static std::wstring LabelText() { return kit::LabelText(kWinTra, L"LblTra"); }
    // Sent, so the click has been handled by the time PressOk returns, and checks made after a run
    // see its effect.
    static void PressOk() { SendMessageW(Control(L"btnOk"), BM_CLICK, 0, 0); }
};

TEST_F(TransparencyDialogTest, OpensOverTheMovedClockAndOkClosesIt) {
    // The clock moves to (300, 200); the dialog is expected 3 pixels right of it and 3 below, 115
    // by 34.
    SetWindowPos(app.hwin, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND dialog = nullptr;
    WithDialog({{"geometry", nullptr, [&] {
                     dialog = Dialog();
                     RECT rect{};
                     GetWindowRect(dialog, &rect);
                     EXPECT_EQ(rect.left, 303);
                     EXPECT_EQ(rect.top, 203);
                     EXPECT_EQ(rect.right - rect.left, 115);
                     EXPECT_EQ(rect.bottom - rect.top, 34);
                     EXPECT_TRUE(IsWindowVisible(app.hwin)) << "the clock is shown first";
                     EXPECT_FALSE(IsWindowEnabled(app.hwin));
                     EXPECT_EQ(GetWindow(dialog, GW_OWNER), app.hwin);
                     // The label is the level's digit followed by "0%", so level 0 reads "00%".
                     EXPECT_EQ(LabelText(), L"00%");
                     EXPECT_EQ(GetFocus(), Control(L"spnTra")) << "the first control that takes it";
                     PressOk();
                 }}});
    EXPECT_FALSE(kit::IsWindowDefined(kWinTra));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
}

TEST_F(TransparencyDialogTest, LabelFollowsTheSpinnerAndTheLevelIsKeptAtOnce) {
    WithDialog({{"levels", nullptr, [] {
                     // Starting at 5 makes the next value, 0, a real change rather than a repeat
                     // of the opening level; each value must reach app.ntraclock at once, before
                     // Ok.
                     for (int level : {5, 0, 1, 2, 3, 4, 6, 7, 8, 9}) {
                         kit::SetSpinnerValue(kWinTra, L"spnTra", level);
                         EXPECT_EQ(app.ntraclock, level);
                         EXPECT_EQ(LabelText(), std::to_wstring(level) + L"0%") << level;
                     }
                     PressOk();
                 }}});
}

TEST_F(TransparencyDialogTest, ArrowKeysStepWithinZeroToNineWithoutWrapping) {
    // Keys go straight to the spinner control as WM_KEYDOWN, whatever has the focus.
    auto key = [](WPARAM code) { SendMessageW(Control(L"spnTra"), WM_KEYDOWN, code, 0); };
    WithDialog(
        {{"keys", nullptr, [&] {
              const struct {
                  int from;
                  WPARAM key;
                  int to;
              } cases[] = {
                  {3, VK_UP, 4}, {8, VK_UP, 9}, {9, VK_UP, 9}, {1, VK_DOWN, 0}, {0, VK_DOWN, 0}};
              for (const auto& c : cases) {
                  kit::SetSpinnerValue(kWinTra, L"spnTra", c.from);
                  key(c.key);
                  EXPECT_EQ(app.ntraclock, c.to) << "from " << c.from;
                  EXPECT_EQ(LabelText(), std::to_wstring(c.to) + L"0%");
              }
              PressOk();
          }}});
}

// Building the dialog sets the spinner to the level but runs no change handler.
TEST_F(TransparencyDialogTest, OpeningChangesNothingAndOkAppliesTheLevelAsItWas) {
    // This is a level the spinner cannot show: the dialog shows it as 2 ("20%") and leaves the
    // stored 2.5 untouched.
    app.ntraclock = 2.5; // a hand-written settings file
    WithDialog({{"open", nullptr, [] {
                     EXPECT_EQ(app.ntraclock, 2.5);
                     EXPECT_EQ(LabelText(), L"20%");
                     EXPECT_EQ(kit::SpinnerValue(kWinTra, L"spnTra"), 2);
                     PressOk();
                 }}});
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(app.hwin, nullptr, &alpha, &flags));
    // 220 - 20 × 2.5 = 170, so Ok applied the stored level; the spinner's 2 would have given 180.
    EXPECT_EQ(alpha, 170);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(TransparencyDialogTest, NumberBeyondTheRangeIsClampedWhenTheFieldLosesTheFocus) {
    WithDialog({{"type", nullptr, [] {
                     kit::SetSpinnerValue(kWinTra, L"spnTra", 3);
                     SetWindowTextW(Control(L"spnTra"), L"12");
                     // Text outside 0..9 is not taken while it is typed; leaving the field clamps
                     // 12 to 9, shown as "90%".
                     EXPECT_EQ(app.ntraclock, 3) << "a number out of range keeps the position";
                     SetFocus(Control(L"btnOk"));
                     EXPECT_EQ(app.ntraclock, 9);
                     EXPECT_EQ(LabelText(), L"90%");
                     // An empty field is focused and then left; it must not be filled in with a
                     // number.
                     SetWindowTextW(Control(L"spnTra"), L"");
                     SetFocus(Control(L"spnTra"));
                     SetFocus(Control(L"btnOk"));
                     // The buffer is prefilled with '?', so the check passes only if
                     // GetWindowTextW actually wrote an empty string.
                     wchar_t text[8] = {L'?'};
                     GetWindowTextW(Control(L"spnTra"), text, 8);
                     EXPECT_STREQ(text, L"") << "an empty field stays empty";
                     PressOk();
                 }}});
}

// Ok and Alt+F4 both apply the level that the spinner left.
TEST_F(TransparencyDialogTest, OkAndAltF4ApplyTheLevel) {
    const struct {
        const char* how;
        std::function<void()> close;
    } ways[] = {{"Ok", PressOk},
                {"Alt+F4", [] { PostMessageW(Dialog(), WM_SYSKEYDOWN, VK_F4, 1 << 29); }}};
    for (const auto& way : ways) {
        // Each way starts from level 0 and ends at 4, so both must give 220 - 20 × 4 = 140.
        app.ntraclock = 0;
        WithDialog({{"close", nullptr, [&] {
                         kit::SetSpinnerValue(kWinTra, L"spnTra", 4);
                         way.close();
                     }}});
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(app.hwin, nullptr, &alpha, &flags)) << way.how;
        EXPECT_EQ(alpha, 140) << way.how;
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA)) << way.how;
        EXPECT_FALSE(kit::IsWindowDefined(kWinTra)) << way.how;
    }
}

// The follow-up alone, for every level: the opacity 220 - 20 x level, or no layered style.
TEST_F(TransparencyDialogTest, AppliedOpacityByLevel) {
    // Whatever was in force before: a colour key of the see-through background.
    app.ltra = true;
    SetWindowLongPtrW(app.hwin, GWL_EXSTYLE,
                      GetWindowLongPtrW(app.hwin, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(app.hwin, RGB(220, 0, 0), 0, LWA_COLORKEY);
    for (int level = 1; level <= 9; ++level) {
        app.ntraclock = level;
        ApplyTransparencyLevel();
        BYTE alpha = 0;
        DWORD flags = 0;
        COLORREF key = 1;
        ASSERT_TRUE(GetLayeredWindowAttributes(app.hwin, &key, &alpha, &flags)) << level;
        // Level 1 gives 200 and level 9 gives 40.
        EXPECT_EQ(alpha, 220 - 20 * level) << level;
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA)) << "the colour key ends, level " << level;
    }
    app.ntraclock = 0;
    ApplyTransparencyLevel();
    // Level 0 removes the layered style altogether rather than setting an alpha.
    EXPECT_EQ(GetWindowLongPtrW(app.hwin, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << "level 0";
    EXPECT_TRUE(app.ltra) << "the see-through choice is left alone";
}

} // namespace
} // namespace vintrel
