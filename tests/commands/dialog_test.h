#pragma once
// The fixture of the tests of one dialog on the real, hidden clock: whether the dialog is open,
// its controls, and steps run while it is open.
#include "kit/window.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/modal_window_open.h"

#include <string>
#include <vector>

namespace vintrel {

using testing_support::ModalWindowOpen;

// kDialog: the dialog's window name; kOpen: the command that opens it and returns once it has
// closed.
template <const std::wstring& kDialog, void (*kOpen)()> class DialogTest : public ClockFixture {
  protected:
    static bool DialogOpen() { return ModalWindowOpen(kDialog); }
    static HWND Control(const wchar_t* name) { return kit::ControlNamed(kDialog, name).hwnd; }

    // Opens the dialog; the steps run while it is open. Returns once it has closed.
    static void WithDialog(std::vector<testing_support::ScriptStep> steps) {
        steps.insert(steps.begin(), {"dialog open", DialogOpen, nullptr});
        testing_support::LoopScript script(std::move(steps));
        kOpen();
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    }
};

} // namespace vintrel
