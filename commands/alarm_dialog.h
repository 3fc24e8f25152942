#pragma once
// The alarm settings dialog "WinSetAlarm": a check box for the alarm switch and a picker for
// its time, each kept in the state at every change; the tray item's mark follows on closing.
#include <string>

namespace vintrel {

inline const std::wstring kWinSetAlarm = L"WinSetAlarm";

// The tray item "Звукой сигнал".
void SetAlarm();

} // namespace vintrel
