#pragma once
// The clock window "WinMain" and its face: four digit pictures and the separator.
#include "app/logic/clock_size.h"

namespace vintrel {

// The face's digit images, hour tens to minute units, and the separator's image.
inline constexpr const wchar_t* kDigitImages[] = {L"Image_1", L"Image_2", L"Image_3", L"Image_4"};
inline constexpr const wchar_t* kSeparatorImage = L"Image_D";

// Defines the hidden clock window at (WINCOL, WINROW) on ACLRFON[ICLR]; opens its definition.
void DefineClockWindow();
// Defines the five image controls on background colour n; the separator gets its picture.
void NumsPaint(int n);
// Rounded corners.
void SetClockRegion();
// Balloon colours and the title "Сегодня…".
void SetClockTooltip();
// Starts dragging the active window with the mouse.
void MoveActiveWindow();

} // namespace vintrel
