/*
 * Carries out each shared step by driving the clock through its tray menu or its tray callback
 * message, then polling with WaitUntil until the step shows on the screen. A step that does not
 * happen is recorded with ADD_FAILURE instead of an assertion, so the caller gets nullptr or false
 * and chooses whether to stop. The waits for a box first list the process's boxes, then act, then
 * take a box missing from that list, so a warning that was already up is never returned as the new
 * one. RefuseSystemTime is built from OpenDialogFromTray and WaitForNewBox.
 */
#include "tests/e2e/tray_steps.h"

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace e2e {

HWND OpenDialogFromTray(HWND clock, DWORD process_id, int from_bottom, const wchar_t* name) {
    if (!ChooseTrayItemFromBottom(clock, from_bottom)) {
        ADD_FAILURE() << "no tray menu to choose " << Utf8(name) << " from";
        return nullptr;
    }
    HWND dialog = nullptr;
    // The predicate assigns dialog on every poll, so the handle from the successful poll is what
    // is returned. On a time-out dialog stays nullptr, and the process's windows are logged to
    // show what came up instead.
    if (!WaitUntil([&] { return (dialog = FindProcessKitWindow(process_id, name)) != nullptr; }))
        ADD_FAILURE() << "no " << Utf8(name) << " from the tray; showing:" << WindowsOf(process_id);
    return dialog;
}

bool HideClockFromTray(HWND clock) {
    if (!ChooseTrayItemFromBottom(clock, kHideFromBottom)) {
        ADD_FAILURE() << "no tray menu to choose «Убрать с экрана» from";
        return false;
    }
    if (!WaitUntil([&] { return !IsWindowVisible(clock); })) {
        ADD_FAILURE() << "«Убрать с экрана» left the clock on the screen";
        return false;
    }
    return true;
}

bool ShowClockFromTray(HWND clock) {
    // The message is posted rather than sent, so the test never blocks on the clock's handler; the
    // clock's visibility is polled instead.
    PostMessageW(clock, kTrayCallback, 0, WM_LBUTTONDOWN);
    if (!WaitUntil([&] { return IsWindowVisible(clock) != FALSE; })) {
        ADD_FAILURE() << "a left press on the tray icon left the clock hidden";
        return false;
    }
    return true;
}

std::wstring TransparencyLevelText(HWND dialog) {
    // The level label is found as the dialog's first child of class Static, so it has to stay the
    // first such child for the text read here to be the level.
    return testing_support::TitleOf(FindWindowExW(dialog, nullptr, L"Static", nullptr));
}

HWND WaitForMediaReport(DWORD process_id) {
    HWND report = nullptr;
    // Uses kMediaReportShows (40 s) rather than WaitUntil's own time-out, because the report comes
    // only after the alarm minute.
    if (!WaitUntil([&] { return (report = FindProcessBox(process_id)) != nullptr; },
                   kMediaReportShows))
        ADD_FAILURE() << "the media window reported nothing within " << kMediaReportShows.count()
                      << " s; showing:" << WindowsOf(process_id);
    return report;
}

std::vector<HWND> BoxesOf(DWORD process_id) {
    return testing_support::FindProcessWindowsOfClass(process_id, L"#32770");
}

HWND WaitForNewBox(DWORD process_id, const std::vector<HWND>& up_before, const wchar_t* title,
                   std::chrono::milliseconds timeout) {
    HWND box = nullptr;
    // The result of WaitUntil is ignored on purpose: box alone tells whether a new box showed.
    WaitUntil(
        [&] {
            // Every listed box that is not in up_before overwrites box. If several new boxes show
            // in the same poll, the one listed last is kept.
            for (HWND up : testing_support::FindProcessWindowsOfClass(process_id, L"#32770", title))
                if (std::ranges::find(up_before, up) == up_before.end())
                    box = up;
            return box != nullptr;
        },
        timeout);
    return box;
}

HWND RefuseSystemTime(HWND clock, DWORD process_id, HWND* dialog) {
    HWND time_dialog = OpenDialogFromTray(clock, process_id, kSetTimeFromBottom, L"WinTime");
    if (dialog)
        *dialog = time_dialog;
    if (!time_dialog)
        return nullptr;
    HWND ok = FirstButtonOf(time_dialog);
    if (!ok) {
        ADD_FAILURE() << "the system-time dialog has no Ok";
        return nullptr;
    }
    // The list is taken before the click, so that a box already up cannot pass for the warning.
    const std::vector<HWND> up_before = BoxesOf(process_id);
    // The pause moves the real clock more than half a second away from the time in the dialog, so
    // the Ok is refused and a warning follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a time Wine refuses
    ClickAt(Middle(ok));
    HWND box = WaitForNewBox(process_id, up_before);
    if (!box)
        ADD_FAILURE() << "no warning of the refused system time; showing:" << WindowsOf(process_id);
    return box;
}

HWND RefusedAutostartWarning(HWND clock, DWORD process_id) {
    // The list is taken before the item is chosen, for the same reason as in RefuseSystemTime.
    const std::vector<HWND> up_before = BoxesOf(process_id);
    if (!ChooseTrayItemFromBottom(clock, kStartUpFromBottom)) {
        ADD_FAILURE() << "no tray menu to choose the autostart item from";
        return nullptr;
    }
    HWND box = WaitForNewBox(process_id, up_before, kProgramName);
    if (!box)
        ADD_FAILURE() << "no warning of the refused autostart; showing:" << WindowsOf(process_id);
    return box;
}

void PressAltF4() {
    PressKeyWith(VK_MENU, VK_F4);
}

bool CloseAsAltF4Does(HWND window) {
    // The close is posted straight to the window, so unlike PressAltF4 it does not depend on which
    // window has the foreground.
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return WaitUntil([&] { return !IsWindow(window); });
}

bool WaitForForeground(HWND window, std::chrono::milliseconds timeout) {
    if (WaitUntil([&] { return GetForegroundWindow() == window; }, timeout))
        return true;
    // On a time-out, the window that holds the foreground is named, to show what took the keys.
    HWND front = GetForegroundWindow();
    ADD_FAILURE() << DescribeWindow(window) << " never came to the front; the foreground is "
                  << DescribeWindow(front);
    return false;
}

} // namespace e2e
