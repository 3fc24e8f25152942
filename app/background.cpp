#include "app/background.h"

#include "app/clock_window.h"
#include "app/logic/colours.h"
#include "app/logic/opacity.h"
#include "app/state.h"
#include "kit/image.h"
#include "kit/layered.h"
#include "kit/message_loop.h"
#include "kit/put_off_commands.h"
#include "kit/timer.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "kit/window_colour.h"

#include <array>

namespace vintrel {

namespace {

// No picture of the face has this colour, so keying it out leaves the clock fully opaque.
constexpr Colour kOpaqueKey{1, 1, 1};

// The results of the layered applications are ignored: where the platform has no layered
// windows the clock stays opaque, and nothing is reported.
void ApplyColourKey(Colour key) {
    kit::SetLayeredWindowAttributes(app.hwin, ColourNumber(key), 0, LWA_COLORKEY);
}

void ApplyOpacity() {
    kit::SetLayeredWindowAttributes(app.hwin, 0, OpacityForLevel(app.ntraclock), LWA_ALPHA);
}

} // namespace

void ChangeFon(int n) {
    // The message pass below may run a tray press or a dialog's item; their menu or window opens
    // once the face stands again, with its digits and its tick.
    kit::FaceRebuildScope rebuild;
    std::array<std::wstring, std::size(kDigitImages)> pictures;
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = kit::Picture(kWinMain, kDigitImages[i]);
    // No tick while the new face has no digits: it would draw all four, beep and test the alarm.
    kit::SetTimerEnabled(kWinMain, kClockTimer, false);
    ApplyColourKey(kOpaqueKey);
    app.iclr = n;
    kit::SetBackColour(kWinMain, ColourNumber(BackgroundColour(n)));
    // A digit is drawn onto its image's own colour when set, so the images are made anew; the
    // old names go first, as the window cannot hold a name twice.
    for (const wchar_t* image : kDigitImages)
        kit::ReleaseControl(kWinMain, image);
    kit::ReleaseControl(kWinMain, kSeparatorImage);
    NumsPaint(n);
    app.ltra = false; // a quit in the message pass saves the new colour without see-through
    kit::DoEvents();
    for (size_t i = 0; i < pictures.size(); ++i)
        kit::SetPicture(kWinMain, kDigitImages[i], pictures[i]);
    kit::SetTimerEnabled(kWinMain, kClockTimer, true);
    HWND tooltip = kit::TooltipHandle(kWinMain);
    kit::SetTooltipTextColour(tooltip, ColourNumber(BackgroundColour(app.iclr)));
    kit::SetTooltipBackColour(tooltip, ColourNumber(kWhite));
    if (IsTranslucentLevel(app.ntraclock))
        ApplyOpacity();
}

void SetSeeThrough() {
    app.ltra = true;
    ApplyColourKey(BackgroundColour(app.iclr));
}

void SetStartupSeeThrough() {
    if (app.ltra)
        ApplyColourKey(BackgroundColour(app.iclr));
}

void SetStartupOpacity() {
    if (IsTranslucentLevel(app.ntraclock))
        ApplyOpacity();
}

void ApplyTransparencyLevel() {
    if (IsTranslucentLevel(app.ntraclock)) {
        ApplyOpacity(); // replaces whatever colour key or opacity was in force
        return;
    }
    const LONG_PTR style = GetWindowLongPtrW(app.hwin, GWL_EXSTYLE);
    SetWindowLongPtrW(app.hwin, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(app.hwin, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

} // namespace vintrel
