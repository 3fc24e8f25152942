/*
 * Passes the call straight to SetWindowLongPtrW and returns the field's previous value.
 */
#include "commands/window_long.h"

namespace vintrel {

LONG_PTR SetWindowLongNative(HWND window, int index, LONG_PTR value) {
    return SetWindowLongPtrW(window, index, value);
}

} // namespace vintrel
