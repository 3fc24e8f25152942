/*
 * Defines the clock's main window and the face's image controls through the kit layer, then shapes
 * the window's corners and styles its tooltip. Every background colour here comes from
 * BackgroundColour, so app.iclr or the index passed in must lie in 1..7, or the call throws
 * std::out_of_range.
 */
#include "app/clock_window.h"

#include "app/logic/colours.h"
#include "app/settings_storage.h"
#include "app/state.h"
#include "app/tick.h"
#include "kit/image.h"
#include "kit/main_window.h"
#include "kit/region.h"
#include "kit/tooltip.h"

#include <commctrl.h>

namespace vintrel {

void DefineClockWindow() {
    // on_start runs DrawClock, while on_release and on_end_session both run WriteSet. A click on
    // the tray icon shows the window again.
    kit::DefineMainWindow({
        .name = kWinMain,
        .title = app.cnameapp,
        .left = app.wincol,
        .top = app.winrow,
        .width = kClockWidth,
        .height = kClockHeight,
        .background = ColourNumber(BackgroundColour(app.iclr)),
        .icon = L"MAIN",
        .on_start = DrawClock,
        .on_release = WriteSet,
        .on_left_button_down = MoveActiveWindow,
        .on_end_session = WriteSet,
        .notify_icon = L"MAIN",
        .notify_tip = app.cnameapp,
        .on_notify_click = [] { kit::ShowWindowByName(kWinMain); },
    });
}

void NumsPaint(int n) {
    COLORREF background = ColourNumber(BackgroundColour(n));
    // Each of the five layout entries becomes one image at its own x on the shared face top, with
    // the same background and tooltip. A click on any image drags the window, just as a press on
    // the window does.
    for (const FaceImage& image : kFaceLayout)
        kit::DefineImage({
            .name = image.name,
            .parent = kWinMain, // also after the window's definition, for the colour command
            .x = image.x,
            .y = kFaceTop,
            .width = image.width,
            .height = kFaceHeight,
            .picture = image.picture,
            .background = background,
            .tooltip = app.cmess,
            .on_click = MoveActiveWindow,
        });
}

void SetClockRegion() {
    kit::SetRoundRegion(kWinMain, kCornerSize, kCornerSize, kit::WindowWidth(kWinMain),
                        kit::WindowHeight(kWinMain));
}

void SetClockTooltip() {
    HWND tooltip = kit::TooltipHandle(kWinMain);
    kit::SetTooltipBackColour(tooltip, ColourNumber(kWhite));
    kit::SetTooltipTextColour(tooltip, ColourNumber(BackgroundColour(app.iclr)));
    SendMessageW(tooltip, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(L"Сегодня…"));
}

void MoveActiveWindow() {
    // Posting a left press on the caption hands the drag to the system's own window move, so no
    // mouse tracking is needed here.
    PostMessageW(GetActiveWindow(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

} // namespace vintrel
