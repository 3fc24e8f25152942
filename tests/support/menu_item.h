#pragma once
// The clock's tray items as a test reaches them: their places in the menu, chosen through the
// window's command message, and the check mark they show read from their picture.
#include <iterator>
#include <string>

namespace vintrel {

// The tray menu's entries by their position in the menu, from 0, separators counted.
namespace tray_position {
constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;
constexpr int kGrey = 3;
constexpr int kLightBlue = 4;
constexpr int kViolet = 5;
constexpr int kBrown = 6;
constexpr int kSeeThrough = 7;
constexpr int kBorder = 9;
constexpr int kTransparency = 10;
constexpr int kStartUp = 12;
constexpr int kAlarm = 13;
constexpr int kTopMost = 14;
constexpr int kSetTime = 15;
constexpr int kAbout = 17;
constexpr int kMyPage = 18;
constexpr int kHide = 20;
constexpr int kQuit = 21;
constexpr int kSeparators[] = {8, 11, 16, 19};
constexpr int kEntryCount = 22;
constexpr int kItemCount = kEntryCount - static_cast<int>(std::size(kSeparators));
} // namespace tray_position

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
