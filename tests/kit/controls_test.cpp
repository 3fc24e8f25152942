// Time pickers, check boxes, hot keys and media players of the kit, and the size every
// control records at its definition, on real windows.
#include "kit/check_box.h"
#include "kit/hot_key.h"
#include "kit/image.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/owner_button.h"
#include "kit/player.h"
#include "kit/spinner.h"
#include "kit/time_picker.h"
#include "kit/window.h"
#include "tests/support/picker_input.h"
#include "tests/support/windows_path.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <vfw.h>

namespace kit {
namespace {

using testing_support::PickerField;
using testing_support::PressKey;
using testing_support::SelectPickerField;

// The main window's background, checked later against what a transparent check box paints with.
const COLORREF kBlue = RGB(0, 0, 220);

class InputControlsTest : public testing::Test {
  protected:
    // Each test begins with WinTest's definition open, so controls defined before EndWindow belong
    // to it.
    void SetUp() override {
        DefineMainWindow({.name = L"WinTest",
                          .title = L"controls",
                          .left = 100,
                          .top = 100,
                          .width = 200,
                          .height = 60,
                          .background = kBlue});
    }
    // Destroys every kit window, so the next test starts with no controls and no hot-key
    // registration.
    void TearDown() override { DestroyAllWindows(); }

    // Lookups go by window and control name. The tests below find "TPRB" and "playsound" whatever
    // the case.
    static HWND Handle(const wchar_t* control) { return ControlNamed(L"WinTest", control).hwnd; }

    // Delivers what is pending, as the message loop would.
    static void Pump() {
        MSG msg;
        // Drains every message on the thread's queue, including those for windows outside the kit.
        // The hot-key tests need this so their foreground changes take effect before they check.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    // Counts handler runs. The handlers capture this, so each test starts from zero.
    int changes_ = 0;
};

TEST_F(InputControlsTest, TimePickerValueIsAlwaysHoursMinutesSecondsOnTheFixedDate) {
    DefineTimePicker({.name = L"tprA",
                      .width = 55,
                      .height = 22,
                      .hour = 7,
                      .minute = 30,
                      .second = 45,
                      .format = L"HH:mm"});
    // tprB gives no format, minute or second, yet its value still has all three fields, with zeros
    // for those not given.
    DefineTimePicker({.name = L"tprB", .y = 30, .width = 75, .height = 22, .hour = 5});
    EndWindow();
    EXPECT_EQ(TimePickerValue(L"WinTest", L"tprA"), L"07:30:45") << "seconds kept, not shown";
    // The control name is matched whatever its case.
    EXPECT_EQ(TimePickerValue(L"WinTest", L"TPRB"), L"05:00:00");

    SYSTEMTIME held{};
    ASSERT_EQ(SendMessageW(Handle(L"tprA"), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&held)),
              GDT_VALID);
    // The date part is fixed at 1 January 2005, so only the time of the value varies.
    EXPECT_EQ(held.wYear, 2005);
    EXPECT_EQ(held.wMonth, 1);
    EXPECT_EQ(held.wDay, 1);
    LONG style = GetWindowLongW(Handle(L"tprA"), GWL_STYLE);
    EXPECT_EQ(style & DTS_TIMEFORMAT, DTS_TIMEFORMAT) << "time mode, up-down arrows, no calendar";
    EXPECT_EQ(style & DTS_SHOWNONE, 0) << "always holds a time";
    EXPECT_TRUE(GetWindowLongW(Handle(L"tprA"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(InputControlsTest, TimePickerRefusesAnHourItCannotShow) {
    DefineTimePicker({.name = L"tprA", .width = 55, .height = 22, .hour = 7, .minute = 30});
    // An hour of 25 is refused. The picker still holds an eight-character time, and the test
    // checks only that the hour is not shown as 25.
    DefineTimePicker({.name = L"tprB", .y = 30, .width = 55, .height = 22, .hour = 25});
    EndWindow();
    std::wstring value = TimePickerValue(L"WinTest", L"tprB");
    EXPECT_EQ(value.size(), 8u) << "still holds a time";
    EXPECT_NE(value.substr(0, 2), L"25");
}

// Only the picker's own window being defined holds its handler back: a change made while
// another window is being defined (inside a box that window's definition shows) runs it.
TEST_F(InputControlsTest, TimePickerRunsNoHandlerOnlyWhileItsOwnWindowIsBeingDefined) {
    // While WinTest's definition is open, the handler must not run, so changes_ stays 0 until
    // EndWindow.
    DefineTimePicker({.name = L"tprA",
                      .width = 55,
                      .height = 22,
                      .hour = 5,
                      .minute = 12,
                      .format = L"HH:mm",
                      .on_change = [this] { ++changes_; }});
    HWND picker = Handle(L"tprA");
    ShowWindow(WindowHandle(L"WinTest"), SW_SHOW);
    // The Up key on the hours field turns 05 into 06 with the minutes kept. The value changes even
    // though no handler ran.
    SelectPickerField(picker, PickerField::Hours);
    PressKey(picker, VK_UP);
    EXPECT_EQ(changes_, 0) << "its own window's definition is still open";
    EXPECT_EQ(TimePickerValue(L"WinTest", L"tprA"), L"06:12:00");
    EndWindow();
    // After EndWindow, the same kind of change (minutes 12 to 13) runs the handler once.
    SelectPickerField(picker, PickerField::Minutes);
    PressKey(picker, VK_UP);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(TimePickerValue(L"WinTest", L"tprA"), L"06:13:00");

    // A second window's definition is open here, yet tprA's handler still runs. The EndWindow at
    // the end closes WinOther's definition.
    DefineMainWindow({.name = L"WinOther", .title = L"other", .width = 10, .height = 10});
    SelectPickerField(picker, PickerField::Hours);
    PressKey(picker, VK_UP);
    EXPECT_EQ(changes_, 2) << "another window's definition is open";
    EXPECT_EQ(TimePickerValue(L"WinTest", L"tprA"), L"07:13:00");
    EndWindow();
}

TEST_F(InputControlsTest, TimePickerTakesOnlyAFormatThePlatformAccepts) {
    DefineTimePicker({.name = L"tprA", .width = 55, .height = 22, .format = L"HH:mm"});
    // With no time given, the picker holds midnight, and the HH:mm format shows it as exactly
    // hours and minutes.
    wchar_t shown[32] = {};
    GetWindowTextW(Handle(L"tprA"), shown, 32);
    EXPECT_STREQ(shown, L"00:00") << "the display format is in force";
}

TEST_F(InputControlsTest, CheckBoxStartsTickedTogglesOnClicksAndRunsItsHandlerEachTime) {
    // Starts ticked. Each BM_CLICK below toggles it and runs the handler, so two clicks leave it
    // ticked with a count of 2.
    DefineCheckBox({.name = L"chkA",
                    .x = 5,
                    .y = 5,
                    .width = 15,
                    .height = 22,
                    .caption = L"  ",
                    .checked = true,
                    .on_change = [this] { ++changes_; }});
    EndWindow();
    HWND box = Handle(L"chkA");
    // BS_AUTOCHECKBOX lets the platform flip the state on a click without the kit setting it.
    EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_TRUE(CheckBoxValue(L"WinTest", L"chkA"));
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_FALSE(CheckBoxValue(L"WinTest", L"chkA"));
    EXPECT_EQ(changes_, 1);
    SendMessageW(box, BM_CLICK, 0, 0);
    EXPECT_TRUE(CheckBoxValue(L"WinTest", L"chkA"));
    EXPECT_EQ(changes_, 2);
}

TEST_F(InputControlsTest, CheckBoxStandsOnItsWindowsColour) {
    DefineCheckBox({.name = L"chkA", .width = 15, .height = 22, .transparent = true});
    EndWindow();
    HWND window = WindowHandle(L"WinTest");
    HDC dc = GetDC(window);
    // Sends the parent the colour request the check box makes when painting. Both the returned
    // brush and the text background set on the DC must be the window's blue.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(Handle(L"chkA"))));
    COLORREF text_background = GetBkColor(dc);
    ReleaseDC(window, dc);
    LOGBRUSH painted{};
    // GetObjectW returns 0 for a null brush, so the assertion stops before painted is read.
    ASSERT_TRUE(GetObjectW(brush, sizeof(painted), &painted)) << "no brush: the platform's grey";
    EXPECT_EQ(painted.lbColor, kBlue);
    EXPECT_EQ(text_background, kBlue);
}

TEST_F(InputControlsTest, EachDefinitionRecordsItsSizeWhateverTheScreenShowsLater) {
    using Definition = void (*)(const std::wstring& name, int width, int height);
    const struct {
        const wchar_t* name;
        int width, height;
        Definition define;
    } cases[] = {
        {L"lblA", 31, 11,
         [](const std::wstring& name, int width, int height) {
             DefineLabel({.name = name, .width = width, .height = height});
         }},
        {L"imgA", 21, 29,
         [](const std::wstring& name, int width, int height) {
             DefineImage({.name = name, .width = width, .height = height});
         }},
        {L"btnA", 80, 25,
         [](const std::wstring& name, int width, int height) {
             DefineOwnerButton({.name = name, .width = width, .height = height});
         }},
        {L"spnA", 40, 21,
         [](const std::wstring& name, int width, int height) {
             DefineSpinner({.name = name, .width = width, .height = height});
         }},
        {L"chkA", 15, 22,
         [](const std::wstring& name, int width, int height) {
             DefineCheckBox({.name = name, .width = width, .height = height});
         }},
        {L"tprA", 55, 23,
         [](const std::wstring& name, int width, int height) {
             DefineTimePicker({.name = name, .width = width, .height = height});
         }},
    };
    // Every control is defined before EndWindow closes WinTest's definition.
    for (const auto& c : cases)
        c.define(c.name, c.width, c.height);
    EndWindow();
    for (const auto& c : cases) {
        const Control& control = ControlNamed(L"WinTest", c.name);
        // Shrinking each control to 3 by 3 afterwards shows that defined_size holds the recorded
        // definition, not the window's current size.
        SetWindowPos(control.hwnd, nullptr, 0, 0, 3, 3, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(control.defined_size.cx, c.width) << c.name;
        EXPECT_EQ(control.defined_size.cy, c.height) << c.name;
    }
}

class HotKeyTest : public InputControlsTest {
  protected:
    void SetUp() override {
        InputControlsTest::SetUp();
        // The hot key names no parent and lands on WinTest, whose definition is still open.
        DefineHotKey({.modifiers = MOD_ALT, .key = VK_F10, .on_press = [this] { ++presses_; }});
        EndWindow();
    }

    // Whether the platform holds Alt+F10 for someone: then it refuses it to this test.
    static bool AltF10Taken() {
        // A thread-level registration with no window fails while the combination is held
        // elsewhere. On success, the probe is withdrawn at once so it does not hold the key
        // itself.
        if (!RegisterHotKey(nullptr, kProbeId, MOD_ALT, VK_F10))
            return true;
        UnregisterHotKey(nullptr, kProbeId);
        return false;
    }

    // Hot keys are found by the "HotKey" prefix of their control names. A missing one throws
    // instead of returning a dangling reference.
    static Control& HotKey() {
        for (auto& control : WindowNamed(L"WinTest").controls)
            if (control->name.starts_with(L"HotKey"))
                return *control;
        throw std::runtime_error("no hot key");
    }

    // Identifier of the thread-level probe registration in AltF10Taken.
    static constexpr int kProbeId = 0xBF00;
    int presses_ = 0;
};

TEST_F(HotKeyTest, RegisteredUnderAnIdentifierOfTheKitsSpace) {
    EXPECT_TRUE(AltF10Taken());
    EXPECT_GE(HotKey().id, 1u);
    EXPECT_LT(HotKey().id, 0xC000u);
}

TEST_F(HotKeyTest, ActsOnlyWhileItsWindowIsTheForegroundWindow) {
    HWND window = WindowHandle(L"WinTest");
    ShowWindow(window, SW_SHOW);
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 400, 100, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    // If the platform refuses the foreground change, the test stops, since the press count would
    // then prove nothing.
    ASSERT_TRUE(SetForegroundWindow(other));
    Pump();
    // WM_HOTKEY is sent directly, with the id in wParam and the modifiers and key in lParam's low
    // and high words. Only the foreground check can then keep the handler from running.
    SendMessageW(window, WM_HOTKEY, HotKey().id, MAKELPARAM(MOD_ALT, VK_F10));
    EXPECT_EQ(presses_, 0) << "foreground is " << GetForegroundWindow();

    ASSERT_TRUE(SetForegroundWindow(window));
    Pump();
    SendMessageW(window, WM_HOTKEY, HotKey().id, MAKELPARAM(MOD_ALT, VK_F10));
    EXPECT_EQ(presses_, 1);
    DestroyWindow(other);
}

TEST_F(HotKeyTest, WithdrawnWhileTheProgramsWindowsAreInactiveAndBackOnFocus) {
    HWND window = WindowHandle(L"WinTest");
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    Pump();
    // The probe's failure here means the kit holds Alt+F10.
    EXPECT_TRUE(AltF10Taken()) << "registered while its window has the focus";

    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 400, 100, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    Pump();
    // The probe can register the key itself, so the kit let it go once its window lost the
    // foreground.
    EXPECT_FALSE(AltF10Taken()) << "withdrawn when the window became inactive";

    SetForegroundWindow(window);
    SetFocus(window);
    Pump();
    EXPECT_TRUE(AltF10Taken()) << "registered again with the focus";
    DestroyWindow(other);
}

TEST_F(HotKeyTest, TheSameCombinationReplacesTheHeldOneAndDestructionWithdrawsIt) {
    // Defining the same combination again gives a new id but still a single HotKey control on the
    // window.
    UINT first = HotKey().id;
    DefineHotKey({.parent = L"WinTest", .modifiers = MOD_ALT, .key = VK_F10});
    EXPECT_NE(HotKey().id, first);
    int hot_keys = 0;
    for (auto& control : WindowNamed(L"WinTest").controls)
        hot_keys += control->name.starts_with(L"HotKey");
    EXPECT_EQ(hot_keys, 1);
    EXPECT_TRUE(AltF10Taken());
    // Destroying the windows also unregisters the key, so the probe succeeds afterwards.
    DestroyAllWindows();
    EXPECT_FALSE(AltF10Taken());
}

// The alarm sound of the build (beside the executable).
std::wstring AlarmSound() {
    return testing_support::WindowsPath(ALARM_SOUND);
}

TEST_F(InputControlsTest, PlayerIsAHiddenChildThatPlaysAndStopsAndGoesWithItsWindow) {
    // Without a wave output device, the player could not reach the play mode checked below.
    ASSERT_GT(waveOutGetNumDevs(), 0u)
        << "no audio device: run through ctest, whose HOME gives one";
    DefinePlayer(
        {.name = L"PlaySound", .file = AlarmSound(), .x = -2, .y = -1, .width = 1, .height = 1});
    EndWindow();
    HWND player = Handle(L"PlaySound");
    ASSERT_TRUE(player);
    EXPECT_EQ(GetParent(player), WindowHandle(L"WinTest"));
    RECT rect{};
    GetWindowRect(player, &rect);
    // Converts the rectangle's two screen corners into WinTest's client coordinates, so the
    // defined position -2, -1 can be compared directly.
    MapWindowPoints(nullptr, WindowHandle(L"WinTest"), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, -2);
    EXPECT_EQ(rect.top, -1);
    EXPECT_EQ(rect.right - rect.left, 1);
    EXPECT_EQ(rect.bottom - rect.top, 1);
    EXPECT_EQ(ControlNamed(L"WinTest", L"PlaySound").defined_size.cx, 1);
    EXPECT_EQ(ControlNamed(L"WinTest", L"PlaySound").defined_size.cy, 1);

    // A fresh player reports the stopped mode until PlayerPlay starts it.
    EXPECT_EQ(SendMessageW(player, MCIWNDM_GETMODEW, 0, 0), MCI_MODE_STOP);
    PlayerPlay(L"WinTest", L"PlaySound");
    EXPECT_EQ(SendMessageW(player, MCIWNDM_GETMODEW, 0, 0), MCI_MODE_PLAY);
    // The lower-case name still finds the player.
    PlayerStop(L"WinTest", L"playsound");
    EXPECT_EQ(SendMessageW(player, MCIWNDM_GETMODEW, 0, 0), MCI_MODE_STOP);
    // Playing again before DestroyAllWindows checks that destroying the window takes the playing
    // child with it.
    PlayerPlay(L"WinTest", L"PlaySound");
    DestroyAllWindows();
    EXPECT_FALSE(IsWindow(player));
}

} // namespace
} // namespace kit
