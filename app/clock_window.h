#pragma once
// The clock window "WinMain" and its face: four digit pictures and the separator.
#include "app/logic/clock_size.h"
#include "app/logic/face_layout.h" // kFaceImages, kDigitImages, kSeparatorImage

namespace vintrel {

// Defines the hidden clock window at (app.wincol, app.winrow) on background colour app.iclr;
// opens its definition.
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
