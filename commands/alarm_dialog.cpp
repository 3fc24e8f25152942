/*
 * Defines the alarm dialog's check box and time picker and opens them in the shared modal frame.
 * Each control writes its value into app at every change, read through the kit's current event, so
 * Ok only has to release the window; the follow-up then sets the tray item's mark from app.lalarm.
 */
#include "commands/alarm_dialog.h"

#include "app/logic/time_fields.h"
#include "app/state.h"
#include "commands/clock_setting.h"
#include "commands/modal_frame.h"
#include "commands/tray_commands.h"
#include "kit/check_box.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/time_picker.h"

namespace vintrel {

namespace {

const std::wstring kSwitch = L"chkAlarm";
const std::wstring kPicker = L"tprAlarm";

void OnSwitchClicked() {
    const kit::EventContext& event = kit::CurrentEvent();
    // The event's window and control identify the clicked box, so the handler needs no names of
    // its own.
    app.lalarm = kit::CheckBoxValue(event.window, event.control);
}

void OnTimeChanged() {
    const kit::EventContext& event = kit::CurrentEvent();
    app.alarmtime = kit::TimePickerValue(event.window, event.control);
}

void DefineAlarmControls() {
    kit::DefineCheckBox({
        .name = kSwitch,
        .x = 5,
        .y = 5,
        .width = 15,
        .height = 22,
        .caption = L"  ", // only the box shows
        .checked = app.lalarm,
        .tooltip = L"Включить-отключить подачу звукового сигнала",
        .transparent = true,
        .on_change = OnSwitchClicked,
    });
    // The picker's opening hour, minute and second come from PickerStartTime over the stored alarm
    // time and the current time text.
    TimeOfDay start = PickerStartTime(app.alarmtime, Time());
    kit::DefineTimePicker({
        .name = kPicker,
        .x = 25,
        .y = 5,
        .width = 55,
        .height = 22,
        .hour = start.hour,
        .minute = start.minute,
        .second = start.second,
        .format = L"HH:mm",
        .tooltip = L"Время подачи звукового сигнала",
        .on_change = OnTimeChanged,
    });
}

} // namespace

void SetAlarm() {
    // Ok only releases the window: both values are already in the state from the handlers.
    OpenModalFrame({
        .name = kWinSetAlarm,
        .define_controls = DefineAlarmControls,
        .ok_action = [] { kit::ReleaseWindow(kWinSetAlarm); },
        .follow_up = [] { SetMenuMark(L"mAlarm", app.lalarm); },
    });
}

} // namespace vintrel
