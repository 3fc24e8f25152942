#include "tests/support/picker_input.h"

#include <cwchar>

namespace testing_support {

namespace {

constexpr int kTextMargin = 2; // the picker's text starts this far in
constexpr int kMiddleHeight = 10;

} // namespace

void SelectPickerField(HWND picker, PickerField field) {
    // The text before the field: "" for the hours, "00:" for the minutes, "00:00:" for seconds.
    const wchar_t* before = field == PickerField::Hours     ? L""
                            : field == PickerField::Minutes ? L"00:"
                                                            : L"00:00:";
    UpdateWindow(picker); // the picker places its fields when it paints
    HDC dc = GetDC(picker);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(picker, WM_GETFONT, 0, 0)));
    SIZE lead{}, digit{};
    GetTextExtentPoint32W(dc, before, static_cast<int>(wcslen(before)), &lead);
    GetTextExtentPoint32W(dc, L"0", 1, &digit);
    SelectObject(dc, previous);
    ReleaseDC(picker, dc);
    const LPARAM at = MAKELPARAM(kTextMargin + lead.cx + digit.cx, kMiddleHeight);
    SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(picker, WM_LBUTTONUP, 0, at);
}

void PressKey(HWND control, WPARAM key) {
    SendMessageW(control, WM_KEYDOWN, key, 1);
    SendMessageW(control, WM_KEYUP, key, 0xC0000001);
}

} // namespace testing_support
