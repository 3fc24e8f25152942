#pragma once
// Check boxes: the platform's automatic two-state check box on its window's colour.
#include "kit/window.h"

namespace kit {

struct CheckBoxDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring caption; // to the right of the box
    bool checked = false;
    std::wstring tooltip;
    // Drawn without a background of its own where the platform draws no visual styles.
    bool transparent = false;
    // Each click (mouse, or the space bar), after the platform toggled the box.
    Handler on_change;
};

void DefineCheckBox(const CheckBoxDef& def);

// "Value": true while ticked.
bool CheckBoxValue(const std::wstring& window, const std::wstring& control);

} // namespace kit
