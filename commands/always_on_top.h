#pragma once

namespace vintrel {

// "Поверх окон": turns always on top over, moves the clock window into or out of the topmost
// group (also while it is hidden) and ticks the item to match.
void SetTopMost();

} // namespace vintrel
