#pragma once
// Working a time picker as a user does: a click selects a field, the arrow keys change it.
#include <windows.h>

namespace testing_support {

enum class PickerField { Hours, Minutes, Seconds };

// Clicks the middle of the field's digits, measured in the picker's font.
void SelectPickerField(HWND picker, PickerField field);
// A key pressed and released while the control has the focus.
void PressKey(HWND control, WPARAM key);

} // namespace testing_support
