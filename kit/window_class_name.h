#pragma once
// The window class the kit registers for a window: one of its own per window name, so that a
// kit window can be told by its name from outside the program too.
#include <string>

namespace kit {

inline std::wstring WindowClassName(const std::wstring& window_name) {
    return L"KitWindow_" + window_name;
}

} // namespace kit
