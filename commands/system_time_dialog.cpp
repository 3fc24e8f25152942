#include "commands/system_time_dialog.h"

#include "app/logic/time_fields.h"
#include "app/state.h"
#include "commands/clock_setting.h"
#include "commands/modal_frame.h"
#include "kit/message_box.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/time_picker.h"

#include <memory>

namespace vintrel {

namespace {

const std::wstring kPicker = L"tprAlarm";

// The clock refused the new time (usually: the user lacks the right to change it).
void WarnNotSet(DWORD code) {
    kit::MsgWarning(L"Системное время не изменено.\n" + kit::SystemMessage(code), app.cnameapp);
}

} // namespace

void SetSysTime() {
    // One opening's picked time, shared by the handlers, which may outlive this call (the frame
    // puts the window off while the clock's face is being rebuilt).
    auto picked = std::make_shared<std::wstring>(Time());
    OpenModalFrame({
        .name = kWinTime,
        .define_controls =
            [picked] {
                TimeOfDay start = PickerStartTime(*picked, *picked);
                kit::DefineTimePicker({
                    .name = kPicker,
                    .x = 5,
                    .y = 5,
                    .width = 75,
                    .height = 22,
                    .hour = start.hour,
                    .minute = start.minute,
                    .second = start.second,
                    .format = L"HH:mm:ss",
                    .tooltip = L"Системое время",
                    .on_change =
                        [picked] {
                            const kit::EventContext& event = kit::CurrentEvent();
                            *picked = kit::TimePickerValue(event.window, event.control);
                        },
                });
            },
        .ok_action =
            [picked] {
                if (!SetTime(*picked))
                    WarnNotSet(GetLastError());
                kit::ReleaseWindow(kWinTime);
            },
    });
}

} // namespace vintrel
