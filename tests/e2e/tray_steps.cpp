#include "tests/e2e/tray_steps.h"

#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace e2e {

namespace {

std::string TitleOf(HWND window) {
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return Utf8(title);
}

} // namespace

HWND OpenDialogFromTray(HWND clock, DWORD process_id, int from_bottom, const wchar_t* name) {
    if (!ChooseTrayItemFromBottom(clock, from_bottom)) {
        ADD_FAILURE() << "no tray menu to choose " << Utf8(name) << " from";
        return nullptr;
    }
    HWND dialog = nullptr;
    if (!WaitUntil([&] { return (dialog = FindProcessKitWindow(process_id, name)) != nullptr; }))
        ADD_FAILURE() << "no " << Utf8(name) << " from the tray; showing:" << WindowsOf(process_id);
    return dialog;
}

std::vector<HWND> BoxesOf(DWORD process_id) {
    return testing_support::FindProcessWindowsOfClass(process_id, L"#32770");
}

HWND WaitForNewBox(DWORD process_id, const std::vector<HWND>& up_before, const wchar_t* title,
                   std::chrono::milliseconds timeout) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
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
    HWND ok = FindWindowExW(time_dialog, nullptr, L"Button", nullptr);
    if (!ok) {
        ADD_FAILURE() << "the system-time dialog has no Ok";
        return nullptr;
    }
    const std::vector<HWND> up_before = BoxesOf(process_id);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // a time Wine refuses
    ClickAt(Middle(ok));
    HWND box = WaitForNewBox(process_id, up_before);
    if (!box)
        ADD_FAILURE() << "no warning of the refused system time; showing:" << WindowsOf(process_id);
    return box;
}

HWND RefusedAutostartWarning(HWND clock, DWORD process_id) {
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
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return WaitUntil([&] { return !IsWindow(window); });
}

bool WaitForForeground(HWND window, std::chrono::milliseconds timeout) {
    if (WaitUntil([&] { return GetForegroundWindow() == window; }, timeout))
        return true;
    HWND front = GetForegroundWindow();
    ADD_FAILURE() << "\"" << TitleOf(window) << "\" never came to the front; the foreground is "
                  << front << " \"" << TitleOf(front) << "\"";
    return false;
}

} // namespace e2e
