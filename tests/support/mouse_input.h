#pragma once
// The mouse as a user works it, through the platform's input queue.
#include <windows.h>

namespace testing_support {

// One mouse event where the cursor stands: MOUSEEVENTF_MOVE, _LEFTDOWN, _LEFTUP and so on.
void SendMouse(DWORD flags);
// The cursor moved to the point, then a left press and release there.
void ClickAt(POINT at);
// The middle of a window's rectangle on the screen.
POINT Middle(HWND window);
// A left click in the middle of a window of this thread, as a user activates a window by
// clicking it; the thread's messages are handled until the window's top-level window is active
// (at most two seconds). True once it is.
bool ClickToActivate(HWND window);

} // namespace testing_support
