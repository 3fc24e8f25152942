#pragma once
// What a message box says, read as a user reads it.
#include <windows.h>

#include <string>

namespace testing_support {

// The message of a message box: the text of its static control with the longest text (the
// box's icon is a static control too).
std::wstring MessageBoxText(HWND box);

} // namespace testing_support
