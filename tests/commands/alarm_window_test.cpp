// The alarm window on the real, hidden clock: opened by the tick over the clock, the figures
// blinking, the sound playing once, the ways to stop it, and the rest of the program going on
// under the media window's box while the window is being built.
#include "app/clock_window.h"
#include "app/tick.h"
#include "commands/alarm_dialog.h"
#include "commands/alarm_window.h"
#include "commands/system_time_dialog.h"
#include "kit/image.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/time_picker.h"
#include "tests/commands/dialog_test.h"
#include "tests/support/box_text.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/fatal_text.h"
#include "tests/support/loop_script.h"
#include "tests/support/menu_item.h"
#include "tests/support/mouse_input.h"
#include "tests/support/picker_input.h"
#include "tests/support/windows_path.h"

#include <vfw.h>

#include <functional>

namespace vintrel {
namespace {

using testing_support::FatalText;
using testing_support::LoopScript;
using testing_support::PickerField;
using testing_support::PressKey;
using testing_support::ScriptStep;
using testing_support::SelectPickerField;

// The build's folder of the executable, where the alarm sound is made.
std::wstring SoundFolder() {
    const std::wstring path = testing_support::WindowsPath(ALARM_SOUND);
    return path.substr(0, path.find_last_of(L'\\'));
}

class AlarmWindowTest : public ClockFixture {
  protected:
    void SetUp() override {
        ASSERT_GT(waveOutGetNumDevs(), 0u)
            << "no audio device: run through ctest, whose HOME gives one";
        ClockFixture::SetUp();
        app.pathapp = SoundFolder();
        SetAlarmAction(PlayAlarmWin);
    }

    static bool AlarmOpen() { return ModalWindowOpen(kWinAlarm); }
    static HWND Alarm() { return kit::WindowHandle(kWinAlarm); }
    static HWND Control(const wchar_t* name) { return kit::ControlNamed(kWinAlarm, name).hwnd; }
    static bool FiguresShown() { return IsWindowVisible(Control(L"lblAlarm")); }
    static LRESULT PlayerMode() {
        return SendMessageW(Control(L"PlaySound"), MCIWNDM_GETMODEW, 0, 0);
    }
    // A click on the middle of the window, given to the child that the platform finds there
    // (a hidden one is passed over) or to the window itself.
    static void ClickMiddle() {
        POINT at{57, 18};
        HWND target = ChildWindowFromPointEx(Alarm(), at, CWP_SKIPINVISIBLE);
        MapWindowPoints(Alarm(), target, &at, 1);
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    static bool CloseRequested() {
        MSG pending;
        return PeekMessageW(&pending, Alarm(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
    }
    // Runs one tick of the label's blink timer.
    static void Blink() {
        for (auto& control : kit::FindWindowByName(kWinAlarm)->controls)
            if (control->name.starts_with(L"BlinkTimer"))
                SendMessageW(Alarm(), WM_TIMER, control->id, 0);
    }

    // The alarm falls due at the tick: the steps run while the window is open.
    static void RingAt0512(std::vector<ScriptStep> steps) {
        steps.insert(steps.begin(), {"alarm open", AlarmOpen, nullptr});
        SetTime(5, 11, 59);
        DrawClock();
        app.lalarm = true;
        SetTime(5, 12, 0);
        LoopScript script(std::move(steps));
        DrawClock();
        EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
        EXPECT_FALSE(kit::IsWindowDefined(kWinAlarm));
        EXPECT_TRUE(IsWindowEnabled(app.hwin));
    }
};

TEST_F(AlarmWindowTest, CoversTheClockShowsTheAlarmMinutePlaysAndAClickEndsIt) {
    app.alarmtime = L"05:12:30";
    SetWindowPos(app.hwin, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND player = nullptr;
    RingAt0512({{"look", nullptr, [&] {
                     RECT rect{};
                     GetWindowRect(Alarm(), &rect);
                     EXPECT_EQ(rect.left, 303);
                     EXPECT_EQ(rect.top, 202);
                     EXPECT_EQ(rect.right - rect.left, 115);
                     EXPECT_EQ(rect.bottom - rect.top, 36);
                     HRGN region = CreateRectRgn(0, 0, 0, 0);
                     EXPECT_EQ(GetWindowRgn(Alarm(), region), ERROR) << "square corners";
                     DeleteObject(region);
                     EXPECT_FALSE(IsWindowEnabled(app.hwin));

                     EXPECT_EQ(kit::LabelText(kWinAlarm, L"lblAlarm"), L"05:12");
                     GetWindowRect(Control(L"lblAlarm"), &rect);
                     EXPECT_EQ(rect.right - rect.left, 115) << "the figures cover the window";
                     EXPECT_EQ(rect.bottom - rect.top, 36);
                     LOGFONTW font{};
                     GetObjectW(reinterpret_cast<HFONT>(
                                    SendMessageW(Control(L"lblAlarm"), WM_GETFONT, 0, 0)),
                                sizeof(font), &font);
                     EXPECT_STREQ(font.lfFaceName, L"Arial");
                     HDC screen = GetDC(nullptr);
                     EXPECT_EQ(font.lfHeight, -MulDiv(24, GetDeviceCaps(screen, LOGPIXELSY), 72));
                     ReleaseDC(nullptr, screen);

                     player = Control(L"PlaySound");
                     EXPECT_EQ(GetParent(player), Alarm());
                     EXPECT_EQ(PlayerMode(), MCI_MODE_PLAY);
                     ClickMiddle();
                     EXPECT_EQ(PlayerMode(), MCI_MODE_STOP) << "the click stops the sound";
                     EXPECT_TRUE(CloseRequested());
                 }}});
    EXPECT_FALSE(IsWindow(player)) << "the player went with its window";
}

TEST_F(AlarmWindowTest, FiguresBlinkAndTakeNoClickWhileHidden) {
    RingAt0512({{"blink", nullptr, [] {
                     EXPECT_TRUE(FiguresShown());
                     Blink();
                     EXPECT_FALSE(FiguresShown()) << "the first blink hides them";
                     ClickMiddle();
                     EXPECT_FALSE(CloseRequested()) << "a click on the hidden figures";
                     EXPECT_EQ(PlayerMode(), MCI_MODE_PLAY);
                     Blink();
                     EXPECT_TRUE(FiguresShown()) << "the next shows them";
                     ClickMiddle();
                     EXPECT_TRUE(CloseRequested());
                 }}});
}

TEST_F(AlarmWindowTest, ASecondCallAndLaterTicksChangeNothingWhileItIsOpen) {
    app.alarmtime = L""; // due at every minute change
    RingAt0512({{"second call", nullptr, [] {
                     HWND alarm = Alarm();
                     ShowWindow(app.hwin, SW_HIDE);
                     SetTime(5, 13, 0);
                     DrawClock(); // the tick goes on, and its alarm test calls again
                     EXPECT_EQ(kit::Picture(kWinMain, kDigitImages[3]), L"3ZEBRA");
                     PlayAlarmWin();
                     EXPECT_EQ(Alarm(), alarm) << "no second window";
                     EXPECT_FALSE(IsWindowVisible(app.hwin)) << "the clock is not shown again";
                     EXPECT_EQ(PlayerMode(), MCI_MODE_PLAY);
                     PostMessageW(Alarm(), WM_SYSCOMMAND, SC_CLOSE, 0); // Alt+F4
                 }}});
}

TEST_F(AlarmWindowTest, AltF10EndsItOnlyWhileItIsTheForegroundWindow) {
    auto hot_key = [] {
        for (auto& control : kit::FindWindowByName(kWinAlarm)->controls)
            if (control->name.starts_with(L"HotKey"))
                SendMessageW(Alarm(), WM_HOTKEY, control->id, MAKELPARAM(MOD_ALT, VK_F10));
    };
    HWND other = nullptr;
    RingAt0512({{"another window in front", nullptr,
                 [&] {
                     other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 600,
                                             100, 50, 50, nullptr, nullptr, nullptr, nullptr);
                     SetForegroundWindow(other);
                 }},
                {"Alt+F10 in the background", [&] { return GetForegroundWindow() == other; },
                 [&] {
                     hot_key();
                     EXPECT_TRUE(kit::IsWindowDefined(kWinAlarm)) << "not the foreground window";
                     SetForegroundWindow(Alarm());
                 }},
                {"Alt+F10 in front", [] { return GetForegroundWindow() == Alarm(); },
                 [&] {
                     EXPECT_EQ(PlayerMode(), MCI_MODE_PLAY);
                     hot_key();
                 }}});
    DestroyWindow(other);
}

// Without its sound file the media window says so in a box of its own while "WinAlarm" is still
// being defined; the tick, the tray menu and the dialogs go on inside that box's loop.
class AlarmWithoutSoundFileTest : public AlarmWindowTest {
  protected:
    void SetUp() override {
        AlarmWindowTest::SetUp();
        app.pathapp = SoundFolder() + L"\\no sound here";
    }

    static void AltF4(const std::wstring& name) {
        PostMessageW(kit::WindowHandle(name), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    // The media window's box, up, or nullptr.
    static HWND MediaBox() { return testing_support::ThreadMessageBox(L"MCI Error"); }
};

// The system-time dialog opened from the tray and closed with Alt+F4 while the media box is up:
// the alarm window's definition goes on after the box and the alarm opens as usual.
TEST_F(AlarmWithoutSoundFileTest, SystemTimeDialogOpenedAndClosedUnderTheMediaBoxEndsNothing) {
    app.alarmtime = L"05:12:00";
    SetTime(5, 11, 59);
    DrawClock();
    app.lalarm = true;
    SetTime(5, 12, 0);
    bool figures_on_the_alarm = false;
    LoopScript script({
        {"media box", MediaBox, [] { ChooseMenuItem(L"mSetTime"); }},
        {"WinTime open", [] { return ModalWindowOpen(kWinTime); }, [] { AltF4(kWinTime); }},
        {"WinTime closed", [] { return !kit::IsWindowDefined(kWinTime); },
         [] { PostMessageW(MediaBox(), WM_COMMAND, IDOK, 0); }},
        {"alarm open", AlarmOpen,
         [&] {
             figures_on_the_alarm = GetParent(Control(L"lblAlarm")) == Alarm();
             AltF4(kWinAlarm);
         }},
    });
    EXPECT_EQ(FatalText(DrawClock), L"(no error)");
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_TRUE(figures_on_the_alarm);
    EXPECT_FALSE(kit::IsWindowDefined(kWinAlarm));
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
}

// The alarm falls due while the alarm settings dialog is open; under the media box the user
// clicks the dialog, which the box leaves enabled, and steps its picker from 07:30 to 09:30: the
// new alarm time is kept.
TEST_F(AlarmWithoutSoundFileTest, AlarmTimeSteppedUnderTheMediaBoxIsKept) {
    app.alarmtime = L"07:30:00";
    app.lalarm = true;
    SetTime(7, 29, 59);
    DrawClock();
    std::wstring shown;
    LoopScript script({
        {"alarm dialog open", [] { return ModalWindowOpen(kWinSetAlarm); },
         [] {
             SetTime(7, 30, 0);
             PostMessageW(app.hwin, WM_TIMER, kit::ControlNamed(kWinMain, kClockTimer).id, 0);
         }},
        {"media box", MediaBox,
         [&] {
             HWND picker = kit::ControlNamed(kWinSetAlarm, L"tprAlarm").hwnd;
             EXPECT_TRUE(testing_support::ClickToActivate(picker))
                 << "the click left the box active";
             SelectPickerField(picker, PickerField::Hours);
             PressKey(picker, VK_UP);
             PressKey(picker, VK_UP);
             shown = kit::TimePickerValue(kWinSetAlarm, L"tprAlarm");
             PostMessageW(MediaBox(), WM_COMMAND, IDOK, 0);
         }},
        {"alarm open", AlarmOpen, [] { AltF4(kWinAlarm); }},
        {"alarm closed",
         [] { return !kit::IsWindowDefined(kWinAlarm) && ModalWindowOpen(kWinSetAlarm); },
         [] { AltF4(kWinSetAlarm); }},
    });
    SetAlarm();
    EXPECT_TRUE(script.finished()) << "not run: " << script.pending();
    EXPECT_EQ(shown, L"09:30:00");
    EXPECT_EQ(app.alarmtime, L"09:30:00");
    EXPECT_TRUE(IsWindowEnabled(app.hwin));
}

} // namespace
} // namespace vintrel
