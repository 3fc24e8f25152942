#pragma once
// The popup menu that shows on the screen, as the tests look for it from any thread or process.
#include <windows.h>

namespace testing_support {

// The visible popup menu window, or nullptr while none shows.
inline HWND ShownPopupMenu() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

} // namespace testing_support
