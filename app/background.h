#pragma once
// The clock's background: the seven colours, the see-through background and the opacity of the
// whole window, all held in the window's layered state.

namespace vintrel {

// The colour command: the clock on background colour n (1 to 7) with the same digits, without
// a tick, a beep or an alarm test; ends a see-through background, keeps the opacity level.
void ChangeFon(int n);
// "Прозрачный фон": only the strokes (and the border) show; an opacity in force ends.
void SetSeeThrough();

// Start-up: the saved see-through background, right after the face is built.
void SetStartupSeeThrough();
// Start-up: the saved transparency level, after the border; it replaces a see-through key.
void SetStartupOpacity();
// The transparency level as the dialog leaves it: a level above 0 as the opacity
// 220 - 20 x level, level 0 by taking the layered style off the clock (no colour key, no
// opacity) and redrawing it.
void ApplyTransparencyLevel();

} // namespace vintrel
