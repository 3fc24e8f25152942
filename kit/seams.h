#pragma once
// Points where tests replace the platform: the local-time source, the beep and the path of
// the running executable. The defaults are the Win32 calls.
#include <windows.h>

#include <string>

namespace kit {

using LocalTimeSource = SYSTEMTIME (*)();
using BeepSink = void (*)(UINT type);

SYSTEMTIME LocalTime();
void MessageBeep(UINT type);
// Full path of the running executable (GetModuleFileNameW unless replaced).
std::wstring ProgramPath();

// Each setter returns the previous value; nullptr restores the platform default.
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
BeepSink SetBeepSink(BeepSink sink);
void SetProgramPath(const std::wstring& path); // empty restores the default

} // namespace kit
