#pragma once
#include <windows.h>

namespace kit {

// The one window procedure of every kit window. Errors raised by handlers stop here and go to
// the error handler.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace kit
