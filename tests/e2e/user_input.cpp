/*
 * Produces a user's input with SendInput and picks tray items by posting the clock's tray callback
 * message, then walking the popup menu with the arrow keys. The tray choosers share one path: open
 * the menu, press an arrow the given number of times, press Enter, and wait until no popup menu is
 * shown.
 */
#include "tests/e2e/user_input.h"

#include "tests/e2e/program_under_test.h"

namespace e2e {

namespace {

// In a menu with no selection, the first Up selects the last item, so three Ups followed by Enter
// choose the third item from the bottom. True means only that the menu closed; it does not prove
// that the item ran.
bool ChooseTrayItem(HWND clock, WORD key, int presses) {
    if (!PopUpTrayMenu(clock))
        return false;
    for (int i = 0; i < presses; ++i)
        PressKey(key);
    PressKey(VK_RETURN);
    return WaitUntil([] { return !ShownPopupMenu(); });
}

} // namespace

void PressKey(WORD key) {
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
}

void PressKeyWith(WORD modifier, WORD key) {
    INPUT strokes[4] = {};
    // The keys go down as modifier then key, and come up in reverse order; the first two strokes
    // (i < 2) are presses and the last two are releases.
    const WORD keys[] = {modifier, key, key, modifier};
    for (int i = 0; i < 4; ++i) {
        strokes[i].type = INPUT_KEYBOARD;
        strokes[i].ki.wVk = keys[i];
        strokes[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, strokes, sizeof(INPUT));
}

HWND FirstButtonOf(HWND window) {
    return FindWindowExW(window, nullptr, L"Button", nullptr);
}

bool ClickFirstButtonOf(HWND window) {
    HWND button = FirstButtonOf(window);
    if (!button)
        return false;
    const POINT at = Middle(button);
    // The point has to hit the window's own root, so a button covered by another window is
    // reported as false and is not clicked.
    if (GetAncestor(WindowFromPoint(at), GA_ROOT) != window)
        return false;
    ClickAt(at);
    return true;
}

bool PopUpTrayMenu(HWND clock) {
    PostMessageW(clock, kTrayCallback, 0, WM_RBUTTONDOWN);
    return WaitUntil(ShownPopupMenu);
}

bool ChooseTrayItemFromBottom(HWND clock, int from_bottom) {
    return ChooseTrayItem(clock, VK_UP, from_bottom);
}

bool ChooseTrayItemFromTop(HWND clock, int from_top) {
    return ChooseTrayItem(clock, VK_DOWN, from_top);
}

} // namespace e2e
