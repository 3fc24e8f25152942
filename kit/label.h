#pragma once
// Labels: static text controls with the options the program's windows use.
#include "kit/window.h"

#include <optional>

namespace kit {

struct LabelDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::wstring text;
    std::wstring font;        // empty: the window's font
    int font_size = 0;        // points
    bool transparent = false; // no background of its own: the window shows around the text
    bool centred = false;     // across the width; the text stands at the top
    bool client_edge = false; // sunken
    std::optional<COLORREF> text_colour; // none: the platform's window-text colour
    std::optional<COLORREF> background;  // none: the platform's button-face colour
    std::wstring tooltip;
    Handler on_click;
    // Shown and hidden in turn every 500 ms by the repeating timer "BlinkTimer" + the label's
    // control number, a control of the same window released with the label.
    bool blinking = false;
};

void DefineLabel(const LabelDef& def);

// "VALUE" of a label: its text.
std::wstring LabelText(const std::wstring& window, const std::wstring& label);
void SetLabelText(const std::wstring& window, const std::wstring& label, const std::wstring& text);

// The name of the blink timer of the label with that control number.
std::wstring BlinkTimerName(UINT label_id);

} // namespace kit
