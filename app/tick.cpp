#include "app/tick.h"

#include "app/clock_window.h"
#include "app/logic/clock_text.h"
#include "app/state.h"
#include "kit/image.h"
#include "kit/pictures.h"
#include "kit/seams.h"

#include <optional>

namespace vintrel {

namespace {

AlarmAction g_alarm_action = nullptr;
std::optional<kit::PictureSession> g_pictures_for_first_tick;

// Gives the image the digit's picture unless it shows that digit already (an image without a
// picture never does). True when the picture was set.
bool ShowDigit(const wchar_t* image, wchar_t digit) {
    const std::wstring& shown = kit::Picture(kWinMain, image);
    if (!shown.empty() && shown[0] == digit)
        return false;
    kit::SetPicture(kWinMain, image, DigitPicture(digit));
    return true;
}

} // namespace

AlarmAction SetAlarmAction(AlarmAction action) {
    return std::exchange(g_alarm_action, action);
}

void HoldPicturesForFirstTick() {
    g_pictures_for_first_tick.emplace();
}

void DrawClock() {
    SYSTEMTIME now = kit::LocalTime();
    std::wstring time = TimeText(now.wHour, now.wMinute, now.wSecond);

    bool show = app.ncount == 0;
    kit::SetVisible(kWinMain, kSeparatorImage, show);
    app.ncount = show ? 1 : 0;

    bool changed = false;
    {
        // A digit is decoded when an image first shows it; the digits of one tick together.
        kit::PictureSession decoding;
        changed |= ShowDigit(kDigitImages[0], time[0]);
        if (ShowDigit(kDigitImages[1], time[1])) {
            kit::MessageBeep(MB_ICONEXCLAMATION);
            changed = true;
        }
        changed |= ShowDigit(kDigitImages[2], time[3]);
        changed |= ShowDigit(kDigitImages[3], time[4]);
    }
    g_pictures_for_first_tick.reset(); // its digits are decoded: GDI+ goes

    // Tested whenever the shown time changed, so a jump by whole tens of minutes onto the alarm
    // minute still sounds it.
    if (changed && app.lalarm && AlarmDue(time, app.alarmtime) && g_alarm_action)
        g_alarm_action();
}

} // namespace vintrel
