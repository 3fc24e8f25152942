#pragma once
// The clock's one-second tick.

namespace vintrel {

// Reads the local time, blinks the separator, replaces the digit pictures that changed, beeps
// when the hour-units digit changed and tests the alarm when the shown time changed.
void DrawClock();

// What the tick calls when the alarm falls due. Returns the previous action.
using AlarmAction = void (*)();
AlarmAction SetAlarmAction(AlarmAction action);

} // namespace vintrel
