#pragma once
#include <windows.h>

#include <string>

namespace kit {

// The kit's stop box: stop icon, one OK button, system-modal and topmost, titled "Stop",
// owned by the thread's active window. Returns when the user closes it.
void MsgStop(const std::wstring& text);
// A warning: exclamation icon, one OK button, brought to the foreground, owned by the thread's
// active window. Returns when the user closes it; the program's other windows go on meanwhile.
void MsgWarning(const std::wstring& text, const std::wstring& title);

// The system's own words for an error code (GetLastError), without the line end they come with;
// "Код ошибки " and the number where the system has none.
std::wstring SystemMessage(DWORD code);

} // namespace kit
