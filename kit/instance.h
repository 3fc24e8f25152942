#pragma once
#include <string>

namespace kit {

// Called once before the program's own start-up: creates the instance mutex named after the
// executable's full path (every "\" replaced by "_") and notes whether it existed already.
// The handle is held until the process ends.
void InitInstance();
// True when another copy started from the same path holds the instance mutex.
bool IsExeRunning();
std::wstring InstanceMutexName(const std::wstring& program_path);

} // namespace kit
