#pragma once
// The transparency dialog "WinTra": the level 0 to 9 picked with a spinner, kept at every
// change and applied to the clock when the dialog has closed.
#include <string>

namespace vintrel {

inline const std::wstring kWinTra = L"WinTra";

// The tray item "Прозрачность"; closing the dialog applies the level (ApplyTransparencyLevel).
void SetTraClock();

} // namespace vintrel
