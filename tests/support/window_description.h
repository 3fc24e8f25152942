#pragma once
// A window as a failure message names it.
#include <windows.h>

#include <string>

namespace testing_support {

// The window's title and class.
std::wstring TitleOf(HWND window);
std::wstring ClassOf(HWND window);

// Its handle, class and title, and "(disabled)" where it takes no input; "no window" for
// nullptr.
std::string DescribeWindow(HWND window);

} // namespace testing_support
