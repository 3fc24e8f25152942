#pragma once
// Points where tests replace the platform: the local-time source, setting the local time, the
// beep and the path of the running executable. The defaults are the Win32 calls.
#include <windows.h>

#include <string>

namespace kit {

using LocalTimeSource = SYSTEMTIME (*)();
using BeepSink = void (*)(UINT type);
// Sets the local time; false with the reason in GetLastError when refused.
using LocalTimeSetter = BOOL (*)(const SYSTEMTIME* time);

SYSTEMTIME LocalTime();
// SetLocalTime unless replaced: true when the platform took the new time, else false with the
// reason in GetLastError.
bool SetLocalTime(const SYSTEMTIME& time);
void MessageBeep(UINT type);
// Full path of the running executable (GetModuleFileNameW unless replaced).
std::wstring ProgramPath();

// Each setter returns the previous value; nullptr restores the platform default.
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
LocalTimeSetter SetLocalTimeSetter(LocalTimeSetter setter);
BeepSink SetBeepSink(BeepSink sink);
void SetProgramPath(const std::wstring& path); // empty restores the default

} // namespace kit
