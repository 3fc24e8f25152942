#pragma once
// The alarm window "WinAlarm": the alarm time blinking over the clock while "alarm.mp3" of the
// program folder plays once; a click on the shown figures or Alt+F10 stops it.
#include <string>

namespace vintrel {

inline const std::wstring kWinAlarm = L"WinAlarm";

// What the tick calls when the alarm falls due. Returns at once while the window is open;
// otherwise returns once it has closed.
void PlayAlarmWin();

} // namespace vintrel
