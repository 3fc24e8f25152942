#pragma once
// The transparency dialog "WinTra": the level 0 to 9 picked with a spinner, kept at every
// change and applied to the clock when the dialog has closed.
#include <string>

namespace vintrel {

inline const std::wstring kWinTra = L"WinTra";

// The tray item "Прозрачность".
void SetTraClock();
// What closing the dialog applies: a level above 0 as the opacity 220 - 20 x level, level 0 by
// taking the layered style off the clock (no colour key, no opacity) and redrawing it.
void ApplyTransparencyLevel();

} // namespace vintrel
