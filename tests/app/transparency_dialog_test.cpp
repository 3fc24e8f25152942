// The transparency dialog on the real, hidden clock: its frame over the clock, the level
// stepped with the spinner, and what closing it applies to the clock.
#include "commands/transparency_dialog.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/spinner.h"
#include "tests/app/clock_fixture.h"
#include "tests/support/loop_script.h"

#include <commctrl.h>

namespace vintrel {
namespace {

using testing_support::LoopScript;
using testing_support::ScriptStep;

class TransparencyDialogTest : public ClockFixture {
  protected:
    // The dialog counts as open when the kit still knows the window, marks it active, and its
    // window is visible.
    static bool DialogOpen() {
        kit::Window* window = kit::FindWindowByName(kWinTra);
        return window && window->active && IsWindowVisible(window->hwnd);
    }
    static HWND Dialog() { return kit::WindowHandle(kWinTra); }
    static HWND Control(const wchar_t* name) { return kit::ControlNamed(kWinTra, name).hwnd; }
    static std::wstring LabelText() { return kit::LabelText(kWinTra, L"LblTra"); }
    static void PressOk() { SendMessageW(Control(L"btnOk"), BM_CLICK, 0, 0); }

    // Opens the dialog; the steps run while it is open. Returns once it has closed.
    static void WithDialog(std::vector<ScriptStep> steps) {
        // Put first so the script waits until the dialog is open before it runs the steps that
        // inspect it.
        steps.insert(steps.begin(), {"dialog open", DialogOpen, nullptr});
        LoopScript script(std::move(steps));
        // Runs the dialog's modal loop, inside which the script's steps run; it returns only after
        // the dialog has closed.
        SetTraClock();
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    }
};

TEST_F(TransparencyDialogTest, OpensOverTheMovedClockAndOkClosesIt) {
    SetWindowPos(app.hwin, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND dialog = nullptr;
    WithDialog({{"geometry", nullptr, [&] {
                     dialog = Dialog();
                     RECT rect{};
                     GetWindowRect(dialog, &rect);
                     // With the clock at (300, 200), the dialog is expected 3 pixels right of and
                     // 3 pixels below the clock's corner, and 115 by 34 pixels in size.
                     EXPECT_EQ(rect.left, 303);
                     EXPECT_EQ(rect.top, 203);
                     EXPECT_EQ(rect.right - rect.left, 115);
                     EXPECT_EQ(rect.bottom - rect.top, 34);
                     EXPECT_TRUE(IsWindowVisible(app.hwin)) << "the clock is shown first";
                     // The clock, as the owner, stays disabled while the dialog is open; it is
                     // checked as enabled again after closing.
                     EXPECT_FALSE(IsWindowEnabled(app.hwin));
                     EXPECT_EQ(GetWindow(dialog, GW_OWNER), app.hwin);
                     EXPECT_EQ(LabelText(), L"00%");
                     EXPECT_EQ(GetFocus(), Control(L"spnTra")) << "the first control that takes it";
                     PressOk();
                 }}});
    // Ok removes both the kit's record of the dialog and its platform window.
    EXPECT_FALSE(kit::IsWindowDefined(kWinTra));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
}

} // namespace
} // namespace vintrel
