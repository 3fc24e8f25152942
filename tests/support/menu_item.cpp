/*
 * Test helpers that choose the clock's tray items by name, read an item's tick from its picture,
 * and answer a message box an action raises. AnswerBoxDuring runs a thread timer while a possibly
 * modal action runs. The timer's callback, AnswerBox, takes the first visible window of the
 * "#32770" class on this thread, stores its title and text in g_answered, and posts IDOK to it.
 */
#include "tests/support/menu_item.h"

#include "app/state.h"
#include "kit/menu_colours.h"
#include "kit/window.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/box_text.h"

#include <gtest/gtest.h>

namespace vintrel {

namespace {

constexpr UINT_PTR kAnswerTimer = 0x9A0;
constexpr UINT kAnswerPeriod = 100;
// Shared by the timer callback and AnswerBoxDuring; once shown is set, later boxes are neither
// recorded nor answered.
AnsweredBox g_answered;

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            wchar_t class_name[16] = {};
            GetClassNameW(window, class_name, 16);
            if (g_answered.shown || std::wstring(class_name) != L"#32770" ||
                !IsWindowVisible(window))
                return TRUE;
            g_answered = {true, TextOf(window), testing_support::MessageBoxText(window)};
            PostMessageW(window, WM_COMMAND, IDOK, 0);
            return FALSE;
        },
        0);
}

} // namespace

void ChooseMenuItem(const std::wstring& item) {
    SendMessageW(app.hwin, WM_COMMAND, kit::ControlNamed(kWinMain, item).id, 0);
}

bool MenuItemTicked(const std::wstring& item) {
    HMENU menu = kit::FindWindowByName(kWinMain)->tray.menu.get();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    GetMenuItemInfoW(menu, kit::ControlNamed(kWinMain, item).id, FALSE, &info);
    // The item data holds the kit's record for the item; MIIM_DATA asks for that field alone.
    auto& record = *reinterpret_cast<kit::MenuItemRecord*>(info.dwItemData);
    EXPECT_TRUE(record.picture) << "the item holds no picture";
    if (!record.picture)
        return false;
    auto pixels = testing_support::ReadBitmap(record.picture);
    // Any pure black pixel counts as the tick; a picture with none gives false.
    for (COLORREF colour : pixels.colours)
        if (colour == RGB(0, 0, 0))
            return true;
    return false;
}

AnsweredBox AnswerBoxDuring(void (*action)()) {
    g_answered = {};
    UINT_PTR timer = SetTimer(nullptr, kAnswerTimer, kAnswerPeriod, AnswerBox);
    // The timer fires only while a loop on this thread dispatches messages during the action, such
    // as the loop of the box it opens.
    action();
    KillTimer(nullptr, timer);
    return g_answered;
}

} // namespace vintrel
