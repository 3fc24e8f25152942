#pragma once
// The clock's white rounded outline, a stored drawing of its window that every repaint repeats.

namespace vintrel {

// "Обрамление": switches the outline on (drawn at once) or off (the window redrawn without it).
void DrawBorder();
// Start-up: the saved outline, after the window's region is set.
void SetStartupBorder();

} // namespace vintrel
