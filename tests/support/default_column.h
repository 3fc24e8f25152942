#pragma once
// Where the clock stands without a settings file, as the tests expect it.
#include "app/logic/settings_codec.h"

#include <windows.h>

namespace testing_support {

// The default column of the clock's left edge: the primary screen's width less the clock's
// rightmost column from the right.
inline int DefaultClockColumn() {
    return GetSystemMetrics(SM_CXSCREEN) - vintrel::kRightmostColumnFromRight;
}

} // namespace testing_support
