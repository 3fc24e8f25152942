#pragma once
// The text of the error an action raises, for the tests of the kit's fatal and run-time errors.
#include "kit/error.h"

#include <functional>
#include <string>

namespace testing_support {

// The text of the kit error the action throws, or "(no error)".
inline std::wstring FatalText(const std::function<void()>& action) {
    try {
        action();
    } catch (const kit::Error& error) {
        return error.Text();
    }
    return L"(no error)";
}

} // namespace testing_support
