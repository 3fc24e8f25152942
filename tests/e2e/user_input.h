#pragma once
// A user's hands on the clock from outside: keys, clicks, and its tray menu chosen from with the
// keyboard.
#include <windows.h>

namespace e2e {

// The message the clock's notification-area icon sends to its window.
constexpr UINT kTrayCallback = WM_USER + 1043;

// The tray menu's items, counted from the top or from the bottom as the choosers below take them
// (from 1, separators not counted).
constexpr int kTrayItemCount = 18;
constexpr int kGreenFromTop = 2;
constexpr int kBlueFromTop = 3;
constexpr int kSeeThroughFromTop = 8;
constexpr int kBorderFromTop = 9;
constexpr int kQuitFromBottom = 1;
constexpr int kHideFromBottom = 2;
constexpr int kSetTimeFromBottom = 5;
constexpr int kTopMostFromBottom = 6;
constexpr int kAlarmFromBottom = 7;
constexpr int kStartUpFromBottom = 8;
constexpr int kTransparencyFromBottom = 9;
// The items with a separator below them, counted from the top.
constexpr int kItemsAboveSeparatorsFromTop[] = {8, 10, 14, 16};

// An item counted from the bottom, counted from the top.
constexpr int TrayItemFromTop(int from_bottom) {
    return kTrayItemCount + 1 - from_bottom;
}

// A key pressed and let go.
void PressKey(WORD key);
// A key pressed and let go while a modifier (VK_MENU for Alt, VK_CONTROL, VK_SHIFT) is held.
void PressKeyWith(WORD modifier, WORD key);
// The cursor moved to the point, then a left press and release there.
void ClickAt(POINT at);

// The popup menu on the screen, or nullptr while none is shown.
HWND ShownPopupMenu();
// A right press on the clock's tray icon; true once its menu shows.
bool PopUpTrayMenu(HWND clock);
// Chooses a tray item with the keyboard, counted from the bottom (Up from the unselected menu
// selects the last item) or from the top (Down selects the first), both from 1. True when the
// menu showed and closed again.
bool ChooseTrayItemFromBottom(HWND clock, int from_bottom);
bool ChooseTrayItemFromTop(HWND clock, int from_top);

} // namespace e2e
