// What the real clock does with the windows it opens by itself while its tray menu is up, and
// with its hidden window: the alarm window and the media window's report close the menu first,
// and the menu opens again over them; a tray command's warning is the clock's, shown or hidden, so
// a dialog beneath it closes first; no key ends a clock of which nothing shows, a close request
// of another program does, with the settings written.
#include "kit/files.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace e2e {
namespace {

using namespace std::chrono_literals;
using testing_support::FindProcessBox;
using testing_support::StartupPlace;

// How long the alarm window or the media window's report may take to show once the clock
// stands, started a few seconds before its minute.
constexpr auto kAlarmFallsDue = 90s;

// The clock's message loop runs: it answers a message sent to it within ten seconds.
bool Answers(HWND clock) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(clock, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer) != 0;
}

void HideTheClock(HWND clock) {
    ASSERT_TRUE(ChooseTrayItemFromBottom(clock, kHideFromBottom));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(clock); }, 10s)) << "the clock shows";
}

void ShowTheClock(HWND clock) {
    PostMessageW(clock, kTrayCallback, 0, WM_LBUTTONDOWN);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(clock) != FALSE; }, 10s))
        << "a left press on the icon left the clock hidden";
}

// The alarm falls due while the tray menu is up, with its sound or without it: what opens (the
// alarm window, or the media window's report) closes the menu first, the menu opens again over
// it and Esc leaves the menu alone, and the window that fell due then has the keys.
void AlarmFallsDueUnderTheTrayMenu(bool with_sound) {
    const auto folder = FreshProgramFolder(
        {.suffix = with_sound ? L"alarm" : L"report",
         .settings = SettingsFileLine(
             {.wincol = DefaultClockColumn(), .alarmtime = L"05:12", .lalarm = true}),
         .alarm_sound = with_sound});
    ASSERT_TRUE(folder);
    FakeTimeClock started(folder.exe, "2020-03-05 05:11:45");
    const HWND clock = started.clock();
    ASSERT_TRUE(clock);
    const DWORD process_id = started.process_id();
    const char* what = with_sound ? "the alarm window" : "the media window's report";
    HWND due = nullptr;
    auto fell_due = [&] {
        due =
            with_sound ? FindProcessKitWindow(process_id, L"WinAlarm") : FindProcessBox(process_id);
        return due != nullptr;
    };

    ASSERT_TRUE(PopUpTrayMenu(clock));
    ASSERT_FALSE(fell_due()) << "set-up: the clock came up too late to open its menu before 05:12";
    // Nothing is pressed: the menu stays up until something closes it.
    ASSERT_TRUE(WaitUntil([&] { return fell_due() || !ShownPopupMenu(); }, kAlarmFallsDue))
        << "nothing fell due at 05:12";
    ASSERT_TRUE(WaitUntil(fell_due, 10s)) << "the menu went, and " << what << " never came";
    EXPECT_TRUE(WaitUntil([] { return !ShownPopupMenu(); }, 5s))
        << "the tray menu stays on the screen over " << what;

    ASSERT_TRUE(PopUpTrayMenu(clock)) << "the tray menu does not open over " << what;
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([] { return !ShownPopupMenu(); }, 10s)) << "Esc left the menu up";
    ASSERT_TRUE(Answers(clock)) << "the clock does not answer";
    ASSERT_TRUE(IsWindowVisible(due)) << "Esc closed " << what << " instead of the menu";

    HWND alarm = due;
    if (!with_sound) {
        ASSERT_TRUE(WaitForForeground(due));
        PressKey(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(due); }, 10s)) << "Enter left it";
        ASSERT_TRUE(WaitUntil(
            [&] { return (alarm = FindProcessKitWindow(process_id, L"WinAlarm")) != nullptr; },
            20s))
            << "no silent alarm window after the report";
    }
    ASSERT_TRUE(WaitForForeground(alarm));
    PressKeyWith(VK_MENU, VK_F10);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(alarm); }, 10s)) << "Alt+F10 left the alarm";
    EXPECT_EQ(started.Quit(), 0u);
}

// «Прозрачность» open, the clock hidden, «Автозагрузка» refused: the warning is the clock's, so
// the dialog takes a click and closes first, and the warning then has the keys.
void WarningOfTheHiddenClockOverADialog(StartupPlace& startup) {
    const auto folder = FreshProgramFolder({.suffix = L"warning"});
    ASSERT_TRUE(folder);
    ProgramUnderTest started(folder.exe);
    const HWND clock = started.WaitForWindow(kProgramName);
    ASSERT_TRUE(clock);
    const DWORD process_id = started.process_id();
    HWND dialog = OpenDialogFromTray(clock, process_id, kTransparencyFromBottom, L"WinTra");
    ASSERT_TRUE(dialog);
    HideTheClock(clock);
    ASSERT_TRUE(startup.Refuse()) << "set-up: the shortcut's place";
    HWND warning = RefusedAutostartWarning(clock, process_id);
    ASSERT_TRUE(warning);

    EXPECT_TRUE(IsWindowEnabled(dialog)) << "the dialog is locked under the warning";
    HWND ok = FindWindowExW(dialog, nullptr, L"Button", nullptr);
    ASSERT_TRUE(ok) << "set-up: the dialog's Ok";
    ClickAt(Middle(ok));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10s))
        << "a click on Ok left the dialog under the warning";
    ASSERT_TRUE(IsWindowVisible(warning)) << "the warning went with the dialog";
    ASSERT_TRUE(WaitForForeground(warning));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(warning); }, 10s)) << "Enter left it";

    ShowTheClock(clock);
    ASSERT_TRUE(ChooseTrayItemFromBottom(clock, kQuitFromBottom));
    EXPECT_EQ(started.WaitForExit(), 0u);
}

// Alt+F4 reaches the hidden clock where the platform leaves it the foreground (a warning closed
// after the clock hid, the tray menu left with Esc): it does nothing. A close request of another
// program ends the clock, its settings written.
void NoKeyEndsTheHiddenClock(StartupPlace& startup) {
    const std::string line = SettingsFileLine({.wincol = DefaultClockColumn(), .iclr = 3});
    const auto folder = FreshProgramFolder({.suffix = L"keys", .settings = line});
    ASSERT_TRUE(folder);
    const std::wstring settings = folder.folder + L"\\" + kSettingsFileName;
    ProgramUnderTest started(folder.exe);
    const HWND clock = started.WaitForWindow(kProgramName);
    ASSERT_TRUE(clock);
    const DWORD process_id = started.process_id();
    ASSERT_TRUE(startup.Refuse()) << "set-up: the shortcut's place";
    HWND warning = RefusedAutostartWarning(clock, process_id);
    ASSERT_TRUE(warning);
    HideTheClock(clock);
    ASSERT_TRUE(WaitForForeground(warning));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(warning); }, 10s)) << "Enter left it";

    const struct {
        const char* label;
        std::function<bool()> arrange;
    } keys_left_with_the_hidden_clock[] = {
        {"the warning closed", [] { return true; }},
        {"the tray menu left with Esc",
         [&] {
             if (!PopUpTrayMenu(clock))
                 return false;
             PressKey(VK_ESCAPE);
             return WaitUntil([] { return !ShownPopupMenu(); }, 10s);
         }},
    };
    for (const auto& arranged : keys_left_with_the_hidden_clock) {
        SCOPED_TRACE(arranged.label);
        ASSERT_TRUE(arranged.arrange()) << "set-up";
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == clock; }, 10s))
            << "set-up: the platform left the foreground elsewhere";
        PressAltF4();
        // The clock answers sent messages before it takes keys: it is given a while to end.
        ASSERT_EQ(started.WaitForExit(3s), STILL_ACTIVE) << "Alt+F4 ended the hidden clock";
        ASSERT_TRUE(Answers(clock)) << "the clock does not answer";
        EXPECT_FALSE(IsWindowVisible(clock));
    }

    const FILETIME long_ago = DateLongAgo(settings);
    PostMessageW(clock, WM_CLOSE, 0, 0); // as a task manager's "end task"
    EXPECT_EQ(started.WaitForExit(), 0u);
    const FILETIME written = LastWritten(settings);
    EXPECT_EQ(CompareFileTime(&long_ago, &written), -1) << "the settings were not written";
    EXPECT_EQ(kit::ReadWholeFile(settings), line);
}

TEST(MenuAndHiddenClock, WhatOpensByItselfUnderTheMenuAndTheHiddenClocksKeysBehaveAsOnAnyWindow) {
    StartupPlace startup;
    ASSERT_TRUE(startup.ready()) << "no Startup folder";
    const struct {
        const char* label;
        std::function<void()> play;
    } cases[] = {
        {"the alarm window falls due under the tray menu",
         [] { AlarmFallsDueUnderTheTrayMenu(true); }},
        {"the media window's report falls due under the tray menu",
         [] { AlarmFallsDueUnderTheTrayMenu(false); }},
        {"a tray command's warning of the hidden clock over «Прозрачность»",
         [&] { WarningOfTheHiddenClockOverADialog(startup); }},
        {"no key ends the hidden clock, a close request does",
         [&] { NoKeyEndsTheHiddenClock(startup); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        ASSERT_TRUE(startup.Clear()) << "set-up: the shortcut's place";
        test.play();
    }
}

} // namespace
} // namespace e2e
