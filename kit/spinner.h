#pragma once
// Spinners: a number field that takes digits only, with up-down arrows on its right edge.
#include "kit/window.h"

namespace kit {

struct SpinnerDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0; // field and arrows together
    int height = 0;
    int minimum = 0; // the arrows step by 1 within the range and do not wrap around
    int maximum = 100;
    int value = 0;
    std::wstring tooltip; // on the field and the arrows
    // Runs whenever the field's text changes once the spinner's window is no longer being
    // defined, so giving the spinner its starting value runs nothing. Read the new value with
    // SpinnerValue.
    Handler on_change;
};

void DefineSpinner(const SpinnerDef& def);

// "Value": the arrows' position, which follows the field while it holds a number in range.
int SpinnerValue(const std::wstring& window, const std::wstring& spinner);
// Sets the position; the field shows it (and the change handler runs).
void SetSpinnerValue(const std::wstring& window, const std::wstring& spinner, int value);

} // namespace kit
