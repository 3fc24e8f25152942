#pragma once
// A user's hands on the clock from outside: keys, clicks, and its tray menu chosen from with the
// keyboard.
#include "tests/support/menu_item.h"
#include "tests/support/mouse_input.h"
#include "tests/support/shown_popup_menu.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <iterator>

namespace e2e {

// The message the clock's notification-area icon sends to its window.
constexpr UINT kTrayCallback = WM_USER + 1043;

namespace tray_position = vintrel::tray_position;

// The tray menu's items, counted from the top or from the bottom as the choosers below take them
// (from 1, separators not counted).
constexpr int kTrayItemCount = tray_position::kItemCount;

// The item at that position in the menu, counted from the top and from the bottom.
constexpr int PositionFromTop(int position) {
    int separators_above = 0;
    for (int separator : tray_position::kSeparators)
        separators_above += separator < position;
    return position + 1 - separators_above;
}
constexpr int PositionFromBottom(int position) {
    return kTrayItemCount + 1 - PositionFromTop(position);
}

constexpr int kGreenFromTop = PositionFromTop(tray_position::kGreen);
constexpr int kBlueFromTop = PositionFromTop(tray_position::kBlue);
constexpr int kSeeThroughFromTop = PositionFromTop(tray_position::kSeeThrough);
constexpr int kBorderFromTop = PositionFromTop(tray_position::kBorder);
constexpr int kQuitFromBottom = PositionFromBottom(tray_position::kQuit);
constexpr int kHideFromBottom = PositionFromBottom(tray_position::kHide);
constexpr int kSetTimeFromBottom = PositionFromBottom(tray_position::kSetTime);
constexpr int kTopMostFromBottom = PositionFromBottom(tray_position::kTopMost);
constexpr int kAlarmFromBottom = PositionFromBottom(tray_position::kAlarm);
constexpr int kStartUpFromBottom = PositionFromBottom(tray_position::kStartUp);
constexpr int kTransparencyFromBottom = PositionFromBottom(tray_position::kTransparency);
// The items with a separator below them, counted from the top.
constexpr auto kItemsAboveSeparatorsFromTop = [] {
    std::array<int, std::size(tray_position::kSeparators)> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = PositionFromTop(tray_position::kSeparators[i] - 1);
    return items;
}();

// An item counted from the bottom, counted from the top.
constexpr int TrayItemFromTop(int from_bottom) {
    return kTrayItemCount + 1 - from_bottom;
}

// A key pressed and let go.
void PressKey(WORD key);
// A key pressed and let go while a modifier (VK_MENU for Alt, VK_CONTROL, VK_SHIFT) is held.
void PressKeyWith(WORD modifier, WORD key);
using testing_support::ClickAt;
using testing_support::Middle;

// The first button of a box or of a dialog, or nullptr.
HWND FirstButtonOf(HWND window);
// A click in the middle of the window's first button, where the screen shows it; false where it
// has none, or another window covers it.
bool ClickFirstButtonOf(HWND window);

// The popup menu on the screen, or nullptr while none is shown.
using testing_support::ShownPopupMenu;
// A right press on the clock's tray icon; true once its menu shows.
bool PopUpTrayMenu(HWND clock);
// Chooses a tray item with the keyboard, counted from the bottom (Up from the unselected menu
// selects the last item) or from the top (Down selects the first), both from 1. True when the
// menu showed and closed again.
bool ChooseTrayItemFromBottom(HWND clock, int from_bottom);
bool ChooseTrayItemFromTop(HWND clock, int from_top);

} // namespace e2e
