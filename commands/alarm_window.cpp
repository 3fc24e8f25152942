/*
 * Builds the alarm window in the shared modal frame without an Ok button: a player for alarm.mp3
 * of the program folder, an Alt+F10 hot key and a blinking label spanning the window. The hot key
 * and a click on the label both end in StopAndClose, which stops the player before releasing the
 * window. Playback starts only after the definition has ended, and only when the sound file
 * exists.
 */
#include "commands/alarm_window.h"

#include "app/state.h"
#include "commands/modal_frame.h"
#include "kit/files.h"
#include "kit/hot_key.h"
#include "kit/label.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/player.h"

namespace vintrel {

namespace {

const std::wstring kPlayer = L"PlaySound";
const std::wstring kFigures = L"lblAlarm";
const std::wstring kFiguresFont = L"Arial";
constexpr int kFiguresPoints = 24;
// E.g. "07:30" of "07:30:00"; a shorter alarm text is shown whole, as substr stops at its end.
constexpr size_t kShownCharacters = 5; // hours and minutes

std::wstring SoundFile() {
    // The program folder, joined with a backslash.
    return app.pathapp + L"\\alarm.mp3";
}

// Shared by the click on the figures and Alt+F10.
void StopAndClose() {
    kit::PlayerStop(kWinAlarm, kPlayer);
    kit::ReleaseWindow(kWinAlarm);
}

void DefineAlarmControls() {
    // Wholly outside the client area: nothing of the media window shows.
    kit::DefinePlayer(
        {.name = kPlayer, .file = SoundFile(), .x = -2, .y = -1, .width = 1, .height = 1});
    kit::DefineHotKey({.modifiers = MOD_ALT, .key = VK_F10, .on_press = StopAndClose});
    // The label takes the whole window's size, so a click anywhere on it stops the alarm.
    kit::DefineLabel({
        .name = kFigures,
        .width = kit::WindowWidth(kWinAlarm),
        .height = kit::WindowHeight(kWinAlarm),
        .text = app.alarmtime.substr(0, kShownCharacters),
        .font = kFiguresFont,
        .font_size = kFiguresPoints,
        .transparent = true,
        .centred = true,
        .on_click = StopAndClose,
        .blinking = true,
    });
}

} // namespace

void PlayAlarmWin() {
    OpenModalFrame({
        .name = kWinAlarm,
        .top_margin = 2,
        .bottom_margin = 2,
        .dialog_font = false,
        .define_controls = DefineAlarmControls,
        .on_defined =
            [] {
                // Without the file the window still opens and blinks, silent until it is closed.
                if (kit::FileExists(SoundFile()))
                    kit::PlayerPlay(kWinAlarm, kPlayer);
            },
    });
}

} // namespace vintrel
