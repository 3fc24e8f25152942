// The system-time dialog on the real, hidden clock: the picker opened on the time of opening,
// the clock set through the local-time seam only by Ok, and the warning when the system
// refuses the new time.
#include "commands/system_time_dialog.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/seams.h"
#include "kit/time_picker.h"
#include "tests/commands/dialog_test.h"
#include "tests/support/box_text.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/picker_input.h"
#include "tests/support/program_names.h"
#include "tests/support/system_error_text.h"

#include <commctrl.h>

#include <optional>

namespace vintrel {
namespace {

using testing_support::kProgramName;
using testing_support::PickerField;
using testing_support::PressKey;
using testing_support::ScriptStep;
using testing_support::SelectPickerField;

// Fixture for the kWinTime dialog opened through SetSysTime; every test here runs with the
// local-time setter replaced by a recorder built in SetUp.
class SystemTimeDialogTest : public DialogTest<kWinTime, SetSysTime> {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The statics outlive each test, so they are reset before the setter can be called: a time
        // left over from an earlier test would otherwise pass ASSERT_TRUE(set_to).
        set_to.reset();
        refusal = ERROR_SUCCESS;
        // The recorder keeps the time it was asked for, leaves refusal as the last error and
        // returns TRUE only for ERROR_SUCCESS, so one static decides between success and a refusal
        // such as ERROR_PRIVILEGE_NOT_HELD.
        kit::SetLocalTimeSetter([](const SYSTEMTIME* time) -> BOOL {
            set_to = *time;
            SetLastError(refusal);
            return refusal == ERROR_SUCCESS;
        });
    }
    void TearDown() override {
        // The seam is given nullptr before the base teardown, so the recorder, which writes into
        // this fixture's statics, is not left in place for later tests.
        kit::SetLocalTimeSetter(nullptr);
        DialogTest::TearDown();
    }

    static std::wstring Picked() { return kit::TimePickerValue(kWinTime, L"tprAlarm"); }
    // Posted, not sent: the step returns before Ok is handled, so a warning raised by Ok comes up
    // in the dialog's own loop, where the next step can find it.
    static void PressOk() { PostMessageW(Control(L"btnOk"), BM_CLICK, 0, 0); }
    // Alt+F4 as the system delivers it, a posted SC_CLOSE system command.
    static void AltF4() { PostMessageW(kit::WindowHandle(kWinTime), WM_SYSCOMMAND, SC_CLOSE, 0); }

    // Opens the dialog; the steps run while it is open. Returns once it has closed.
    static void WithDialog(std::vector<ScriptStep> steps) {
        DialogTest::WithDialog(std::move(steps));
        // Every run must end with the dialog gone, however it was closed.
        EXPECT_FALSE(kit::IsWindowDefined(kWinTime));
    }

    // The clock's warning box, up, or nullptr.
    static HWND WarningBox() { return testing_support::ThreadMessageBox(kProgramName); }

    // Static because the recorder lambda captures nothing and can reach the test only through
    // these.
    static std::optional<SYSTEMTIME> set_to;
    static DWORD refusal;
};

std::optional<SYSTEMTIME> SystemTimeDialogTest::set_to;
DWORD SystemTimeDialogTest::refusal = ERROR_SUCCESS;

TEST_F(SystemTimeDialogTest, OkSetsThePickedTimeOfTheDayOfOkWithZeroMilliseconds) {
    // The arguments read hour, minute, second, day, month, year, as the checks below bear out; the
    // expected result joins the picker's 10:00:00 to the date at Ok, 2021-03-15, with milliseconds
    // 0.
    SetTime(10, 0, 0, 14, 3, 2021);
    WithDialog({{"picker shows the opening time", nullptr, [] {
                     EXPECT_EQ(Picked(), L"10:00:00");
                     EXPECT_EQ(GetFocus(), Control(L"tprAlarm"));
                     wchar_t shown[32] = {};
                     GetWindowTextW(Control(L"tprAlarm"), shown, 32);
                     EXPECT_STREQ(shown, L"10:00:00");
                     // Thirty seconds later, past midnight into the next day.
                     SetTime(0, 0, 30, 15, 3, 2021);
                     // now is the fixture's clock value; giving it a nonzero millisecond part
                     // after SetTime checks that Ok drops that part.
                     now.wMilliseconds = 640;
                     PressOk();
                 }}});
    // ASSERT stops the test here, before set_to is dereferenced below.
    ASSERT_TRUE(set_to) << "the clock was not set";
    EXPECT_EQ(set_to->wYear, 2021);
    EXPECT_EQ(set_to->wMonth, 3);
    EXPECT_EQ(set_to->wDay, 15) << "the date is read when Ok is pressed";
    EXPECT_EQ(set_to->wHour, 10);
    EXPECT_EQ(set_to->wMinute, 0);
    EXPECT_EQ(set_to->wSecond, 0);
    EXPECT_EQ(set_to->wMilliseconds, 0);
    EXPECT_FALSE(WarningBox());
}

TEST_F(SystemTimeDialogTest, AnEditedTimeGoesToTheClockOnlyWithOk) {
    SetTime(10, 15, 20);
    // With the hours field selected, VK_UP steps 10:15:20 to 11:15:20; the reopened dialog starts
    // from the opening time again, so the second run also ends at 11.
    auto step_hours_up = [] {
        SelectPickerField(Control(L"tprAlarm"), PickerField::Hours);
        PressKey(Control(L"tprAlarm"), VK_UP);
    };
    WithDialog({{"edit, then Alt+F4", nullptr, [&] {
                     step_hours_up();
                     EXPECT_EQ(Picked(), L"11:15:20");
                     AltF4();
                 }}});
    EXPECT_FALSE(set_to) << "Alt+F4 leaves the clock alone";

    WithDialog({{"edit, then Ok", nullptr, [&] {
                     step_hours_up();
                     PressOk();
                 }}});
    ASSERT_TRUE(set_to);
    EXPECT_EQ(set_to->wHour, 11);
    EXPECT_EQ(set_to->wMinute, 15);
    EXPECT_EQ(set_to->wSecond, 20);
}

TEST_F(SystemTimeDialogTest, ARefusedTimeIsReportedWithTheSystemsReasonThenTheDialogCloses) {
    // Set before the dialog opens, so the recorder fails the Ok with this code as the last error.
    refusal = ERROR_PRIVILEGE_NOT_HELD;
    const std::wstring expected_reason = testing_support::SystemErrorText(ERROR_PRIVILEGE_NOT_HELD);
    // An empty reason would be found at position 0 in any text, so the check on the box below
    // would pass whatever the box said.
    ASSERT_FALSE(expected_reason.empty()) << "the system has no text for ERROR_PRIVILEGE_NOT_HELD";
    std::wstring text;
    // Ok is pressed in one step, and the warning is read and dismissed in the next step, which
    // carries WarningBox with it.
    WithDialog({{"Ok", nullptr, PressOk}, {"the warning", WarningBox, [&] {
                                               text = testing_support::MessageBoxText(WarningBox());
                                               EXPECT_TRUE(DialogOpen())
                                                   << "the dialog waits for the warning";
                                               // The posted IDOK closes the box as its Ok button
                                               // does; the dialog closes after that.
                                               PostMessageW(WarningBox(), WM_COMMAND, IDOK, 0);
                                           }}});
    EXPECT_TRUE(set_to) << "the setting was tried";
    EXPECT_NE(text.find(expected_reason), std::wstring::npos)
        << "box says '" << std::string(text.begin(), text.end()) << "'";
    // The owner window must be enabled again once both the warning and the dialog are gone.
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
}

} // namespace
} // namespace vintrel
