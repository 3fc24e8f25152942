#pragma once
// Message boxes found and read as a user finds and reads them.
#include <windows.h>

#include <string>

namespace testing_support {

// The message of a message box: the text of its static control with the longest text (the
// box's icon is a static control too).
std::wstring MessageBoxText(HWND box);

// The visible message box of this thread with that title, or nullptr.
HWND ThreadMessageBox(const std::wstring& title);

} // namespace testing_support
