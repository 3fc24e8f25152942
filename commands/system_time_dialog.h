#pragma once
// The system-time dialog "WinTime": a time picker opened on the time of opening; Ok sets the
// computer's clock to the picked time of today.
#include <string>

namespace vintrel {

inline const std::wstring kWinTime = L"WinTime";

// The tray item "Установка времени".
void SetSysTime();

} // namespace vintrel
