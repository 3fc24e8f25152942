#pragma once
// The mouse as a user works it, through the platform's input queue.
#include <windows.h>

namespace testing_support {

// One mouse event where the cursor stands: MOUSEEVENTF_MOVE, _LEFTDOWN, _LEFTUP and so on.
void SendMouse(DWORD flags);

} // namespace testing_support
