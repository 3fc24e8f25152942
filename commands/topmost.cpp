/*
 * Toggles app.ltopmost, then moves the clock window into or out of the topmost group and sets the
 * tray mark to match.
 */
#include "commands/topmost.h"

#include "app/state.h"
#include "commands/tray_menu.h"
#include "kit/topmost.h"

namespace vintrel {

void SetTopMost() {
    app.ltopmost = !app.ltopmost;
    kit::SetWindowTopMost(kWinMain, app.ltopmost);
    SetMenuMark(L"mTopMost", app.ltopmost);
}

} // namespace vintrel
