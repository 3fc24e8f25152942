#pragma once
// Steps a user takes at the clock that several end-to-end tests share: a dialog opened from the
// tray menu, the clock hidden and shown from the tray, the system time and the autostart item
// refused, the media window's report at the alarm minute, Alt+F4, and keys held back until the
// window meant to take them has the foreground. Each step that does not happen fails the test,
// saying which, and gives nullptr or false for the caller's ASSERT.
#include "tests/support/window_description.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

using testing_support::DescribeWindow;

// Chooses the tray item counted from the bottom and waits for the visible kit window of that
// name of the process (kAnyProcess: of any); the window, or nullptr.
HWND OpenDialogFromTray(HWND clock, DWORD process_id, int from_bottom, const wchar_t* name);

// «Убрать с экрана» from the tray; true once the clock is hidden.
bool HideClockFromTray(HWND clock);
// A left press on the tray icon; true once the clock shows.
bool ShowClockFromTray(HWND clock);

// The level the transparency dialog reads, as "30%".
std::wstring TransparencyLevelText(HWND dialog);

// How long the media window's report of an alarm sound it cannot play may take to show, for a
// clock that faketime starts a few seconds before the alarm minute.
constexpr std::chrono::seconds kMediaReportShows{40};
// That report, a box of the process; or nullptr.
HWND WaitForMediaReport(DWORD process_id);

// The visible message boxes of the process (or of any), topmost first.
std::vector<HWND> BoxesOf(DWORD process_id);
// The first box of the process (of that title unless nullptr) that shows besides those up
// before, within the time-out; nullptr when none does (no failure: the caller says what it
// waited for).
HWND WaitForNewBox(DWORD process_id, const std::vector<HWND>& up_before,
                   const wchar_t* title = nullptr,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));

// «Установка времени» opened from the tray and its Ok clicked a while later (Wine takes a time
// within half a second of its own clock as set already, and refuses any other): the warning of
// the refusal, newer than any box up before; or nullptr. The dialog, if asked for, in *dialog.
HWND RefuseSystemTime(HWND clock, DWORD process_id, HWND* dialog = nullptr);

// «Автозагрузка» chosen where its shortcut can be neither made nor deleted (the test has seen to
// that): the warning titled as the program, newer than any box up before; or nullptr.
HWND RefusedAutostartWarning(HWND clock, DWORD process_id);

// Alt+F4 on the keyboard, to whichever window has the keys.
void PressAltF4();
// What Alt+F4 on that window sends it (WM_SYSCOMMAND with SC_CLOSE); true once it has gone.
bool CloseAsAltF4Does(HWND window);

// True once the window has the foreground, so that keys pressed now reach it; false, with the
// test failed naming the window that has it instead, when it does not get it in time.
bool WaitForForeground(HWND window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

} // namespace e2e
