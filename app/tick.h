#pragma once
// The clock's one-second tick.

namespace vintrel {

// Reads the local time, blinks the separator, replaces the digit pictures that changed, beeps
// when the hour-units digit changed and tests the alarm when the shown time changed.
void DrawClock();

// What the tick calls when the alarm falls due. Returns the previous action.
using AlarmAction = void (*)();
AlarmAction SetAlarmAction(AlarmAction action);

// Opens a picture session that the next tick ends once its digits are drawn, before its alarm
// test. Opened before the face is defined, it lets the separator, decoded before the window
// shows, and the first tick's four digits share one start of GDI+ instead of loading it twice.
void HoldPicturesForFirstTick();

} // namespace vintrel
