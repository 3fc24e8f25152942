#pragma once
// Whether a modal window of the kit is open, for the tests that run steps while one is.
#include "kit/window.h"

#include <windows.h>

#include <string>

namespace testing_support {

// The modal window of that name is active and shown.
inline bool ModalWindowOpen(const std::wstring& name) {
    kit::Window* window = kit::FindWindowByName(name);
    return window && window->modal.active && IsWindowVisible(window->hwnd);
}

} // namespace testing_support
