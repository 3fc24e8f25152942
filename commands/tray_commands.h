#pragma once
// The tray menu of the clock window: every command of the program.
#include <string>
#include <vector>

namespace vintrel {

// The maker's home page, opened by the menu's "Моя страница".
inline const std::wstring kHomePage = L"https://vintrel-oz.example.org/";

// Fills the kit's menu colour table from three colours {c1, c2, c3} (colour numbers).
void SetMenuThemes(const std::vector<long long>& colours);
// The eighteen items and four separators, defined into the clock window being defined.
void DefineTrayMenu();
// An on/off item shows its state by the picture "CHECK" or "UNCHECK".
void SetMenuMark(const std::wstring& item, bool on);
// The start-up marks of "mAlarm", "mTopMost" and "mStartUp".
void SetStartupMenuMarks();

} // namespace vintrel
