#pragma once
#include <windows.h>

namespace vintrel {

// Writes a field of the window's extra data (index as for SetWindowLongPtrW, e.g. GWL_EXSTYLE)
// and returns its previous value; 0 when the platform refuses. Nothing is checked.
LONG_PTR SetWindowLongNative(HWND window, int index, LONG_PTR value);

} // namespace vintrel
