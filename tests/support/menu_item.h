#pragma once
// The clock's tray items as a test reaches them: chosen through the window's command message,
// and the check mark they show read from their picture.
#include <string>

namespace vintrel {

// Runs the item's action as the platform does when the item is chosen.
void ChooseMenuItem(const std::wstring& item);
// The item's picture shows the tick ("CHECK"); false for "UNCHECK".
bool MenuItemTicked(const std::wstring& item);

// The message box that shows while an action runs, answered with OK by a timer of the thread.
struct AnsweredBox {
    bool shown = false;
    std::wstring title;
    std::wstring text;
};
// Runs the action and answers the first box it shows.
AnsweredBox AnswerBoxDuring(void (*action)());

} // namespace vintrel
