/*
 * Makes a time-format date-and-time picker child window. It gives the picker the window's font, a
 * starting time on a fixed date, the tooltip and the display format. User changes reach the
 * definition's handler through the picker's notification. The value is read back as zero-padded
 * hours, minutes and seconds, whatever format the picker shows.
 */
#include "kit/time_picker.h"

#include "kit/error.h"
#include "kit/fonts.h"
#include "kit/tooltip.h"

#include <commctrl.h>

#include <cwchar>

namespace kit {

namespace {

// The date the picker's time stands on; it is never shown or read. 1 January 2005 was a
// Saturday.
constexpr WORD kYear = 2005;
constexpr WORD kMonth = 1;
constexpr WORD kDay = 1;
constexpr WORD kSaturday = 6;

class TimePickerControl : public Control {
  public:
    TimePickerControl(const TimePickerDef& def, Window& owner)
        : Control(def.name, owner, {def.width, def.height}), on_change_(def.on_change) {}

    // Only DTN_DATETIMECHANGE can run the handler; every notification is answered with 0.
    LRESULT OnNotify(const NMHDR& header) override {
        if (header.code == DTN_DATETIMECHANGE && on_change_ && !BeingDefined(window))
            on_change_();
        return 0;
    }

  private:
    Handler on_change_;
};

} // namespace

void DefineTimePicker(const TimePickerDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto picker = std::make_unique<TimePickerControl>(def, window);
    // Time format: fields edited with up-down arrows or the keyboard, no drop-down calendar.
    picker->hwnd =
        Created(CreateWindowExW(WS_EX_CLIENTEDGE, DATETIMEPICK_CLASSW, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT, def.x, def.y,
                                def.width, def.height, window.hwnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(picker->id)),
                                GetModuleHandleW(nullptr), nullptr),
                def.name, window.name);
    // The control is added before the time and format are set, so a refused format throws with the
    // control already added.
    Control& added = AddControl(std::move(picker));
    SetControlFont(added.hwnd, WindowFont(window));

    SYSTEMTIME start{};
    start.wYear = kYear;
    start.wMonth = kMonth;
    start.wDay = kDay;
    // The day of the week matches the fixed date, so the picker gets a consistent SYSTEMTIME.
    start.wDayOfWeek = kSaturday;
    // A value past 65535 wraps in the cast. For example, hour 65560 becomes 24, which the picker
    // refuses.
    start.wHour = static_cast<WORD>(def.hour);
    start.wMinute = static_cast<WORD>(def.minute);
    start.wSecond = static_cast<WORD>(def.second);
    // A time the picker cannot show is refused; it then keeps the time it started with.
    SendMessageW(added.hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    AddTool(window.tooltip, window.hwnd, added.hwnd, def.tooltip);
    // A zero result means the picker refused the format. The program then ends with a fatal error
    // naming the control, its window and the format.
    if (!SendMessageW(added.hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(def.format.c_str())))
        throw Error::Fatal(L"Control: " + def.name + L" Of " + window.name +
                           L" refused the format " + def.format + L". Program terminated.");
}

std::wstring TimePickerValue(const std::wstring& window, const std::wstring& control) {
    HWND picker = ControlOfKind<TimePickerControl>(window, control).hwnd;
    SYSTEMTIME time{};
    // Any result but GDT_VALID gives the empty string.
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return L"";
    wchar_t text[16];
    // Each field is padded to two digits, so 7:05:09 becomes "07:05:09". Sixteen characters hold
    // those eight plus the terminator.
    std::swprintf(text, 16, L"%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return text;
}

} // namespace kit
