#pragma once
// The clock window "WinMain" and its face: four digit pictures and the separator.
#include "app/logic/clock_size.h"

namespace vintrel {

// The face's five image controls, left to right as they are defined. Their names are spelt here
// alone; everything else takes them from this table.
inline constexpr const wchar_t* kFaceImages[] = {L"Image_1", L"Image_2", L"Image_D", L"Image_3",
                                                 L"Image_4"};
// The digit images, hour tens to minute units, and the separator's image.
inline constexpr const wchar_t* kDigitImages[] = {kFaceImages[0], kFaceImages[1], kFaceImages[3],
                                                  kFaceImages[4]};
inline constexpr const wchar_t* kSeparatorImage = kFaceImages[2];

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
