#pragma once
#include <string>

namespace kit {

// The kit's stop box: stop icon, one OK button, system-modal and topmost, titled "Stop",
// owned by the thread's active window. Returns when the user closes it.
void MsgStop(const std::wstring& text);

} // namespace kit
