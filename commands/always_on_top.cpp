/*
 * Flips app.ltopmost, then applies the new value to the clock window and to the tray item's mark,
 * in that order.
 */
#include "commands/always_on_top.h"

#include "app/state.h"
#include "commands/tray_commands.h"
#include "kit/topmost_property.h"

namespace vintrel {

void SetTopMost() {
    app.ltopmost = !app.ltopmost;
    kit::SetWindowTopMost(kWinMain, app.ltopmost);
    SetMenuMark(L"mTopMost", app.ltopmost);
}

} // namespace vintrel
