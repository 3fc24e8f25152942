// The alarm settings dialog on the real, hidden clock: its controls change the alarm switch and
// time at once, the picker starts from the alarm time, and the tray item's mark follows only
// when the dialog has closed.
#include "app/logic/clock_text.h"
#include "commands/alarm_dialog.h"
#include "kit/check_box.h"
#include "kit/main_window.h"
#include "kit/menu_colours.h"
#include "kit/modal_window.h"
#include "kit/time_picker.h"
#include "tests/commands/dialog_test.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/menu_item.h"
#include "tests/support/picker_input.h"

#include <commctrl.h>

namespace vintrel {
namespace {

using testing_support::PickerField;
using testing_support::PressKey;
using testing_support::ScriptStep;
using testing_support::SelectPickerField;

// Reuses the shared dialog harness for the alarm settings window, opened by SetAlarm. It adds ways
// to click controls and to read the picker and the tray mark.
class AlarmDialogTest : public DialogTest<kWinSetAlarm, SetAlarm> {
  protected:
    static void Click(const wchar_t* name) { SendMessageW(Control(name), BM_CLICK, 0, 0); }
    static std::wstring Picked() { return kit::TimePickerValue(kWinSetAlarm, L"tprAlarm"); }

    // Opens the dialog; the steps run while it is open, then Ok. Returns once it has closed.
    static void WithDialog(std::vector<ScriptStep> steps) {
        // Posted rather than sent, so the click reaches the dialog through its loop after the last
        // step has returned.
        steps.push_back({"Ok", nullptr, [] { PostMessageW(Control(L"btnOk"), BM_CLICK, 0, 0); }});
        DialogTest::WithDialog(std::move(steps));
        EXPECT_FALSE(kit::IsWindowDefined(kWinSetAlarm));
    }

    // The picture of the tray item "mAlarm" and whether it shows the tick (black pixels).
    static HBITMAP AlarmMark() {
        // Reads the tray menu's alarm item by position. Its item data points at the kit's menu
        // record, whose picture is the bitmap drawn for the item, so a new handle means the mark
        // was drawn again.
        HMENU menu = kit::FindWindowByName(kWinMain)->tray.menu.get();
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        GetMenuItemInfoW(menu, tray_position::kAlarm, TRUE, &info);
        return reinterpret_cast<kit::MenuItemRecord*>(info.dwItemData)->picture;
    }
    static bool Ticked(HBITMAP mark) {
        // Any pure black pixel counts as the tick being drawn.
        for (COLORREF colour : testing_support::ReadBitmap(mark).colours)
            if (colour == RGB(0, 0, 0))
                return true;
        return false;
    }
};

TEST_F(AlarmDialogTest, ClicksSetTheSwitchAtOnceAndTheMarkFollowsOnlyOnClosing) {
    app.lalarm = false;
    HBITMAP before = AlarmMark();
    std::vector<bool> seen;
    WithDialog({{"controls", nullptr, [&] {
                     EXPECT_FALSE(kit::CheckBoxValue(kWinSetAlarm, L"chkAlarm"));
                     EXPECT_EQ(GetFocus(), Control(L"chkAlarm")) << "first control taking it";
                     Click(L"chkAlarm");
                     // Each click changes app.lalarm at once; the value is recorded here and
                     // compared after the dialog has closed.
                     seen.push_back(app.lalarm);
                     EXPECT_EQ(AlarmMark(), before) << "no mark while the dialog is open";
                     Click(L"chkAlarm");
                     seen.push_back(app.lalarm);
                     Click(L"chkAlarm");
                     seen.push_back(app.lalarm);
                 }}});
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "the handler ran on each click";
    EXPECT_TRUE(app.lalarm);
    EXPECT_NE(AlarmMark(), before) << "the mark was set on closing";
    EXPECT_TRUE(Ticked(AlarmMark()));
}

TEST_F(AlarmDialogTest, TwoClicksLeaveTheSwitchAsItWas) {
    app.lalarm = true;
    WithDialog({{"two clicks", nullptr, [] {
                     EXPECT_TRUE(kit::CheckBoxValue(kWinSetAlarm, L"chkAlarm"));
                     Click(L"chkAlarm");
                     Click(L"chkAlarm");
                 }}});
    EXPECT_TRUE(app.lalarm);
    EXPECT_TRUE(Ticked(AlarmMark()));
}

TEST_F(AlarmDialogTest, OneMinuteUpFromTheDefaultGivesTheFullTimeText) {
    ASSERT_EQ(app.alarmtime, L"05:12");
    WithDialog({{"untouched", nullptr, [] {
                     // The picker's value includes seconds, while the control shows only hours and
                     // minutes.
                     EXPECT_EQ(Picked(), L"05:12:00");
                     wchar_t shown[32] = {};
                     GetWindowTextW(Control(L"tprAlarm"), shown, 32);
                     EXPECT_STREQ(shown, L"05:12") << "hours and minutes only";
                 }}});
    EXPECT_EQ(app.alarmtime, L"05:12") << "closing untouched keeps the five characters";

    // One step of the minutes field writes the picker's full eight-character value into the alarm
    // time at once, replacing the five-character default.
    WithDialog({{"one minute up", nullptr, [] {
                     SelectPickerField(Control(L"tprAlarm"), PickerField::Minutes);
                     PressKey(Control(L"tprAlarm"), VK_UP);
                     EXPECT_EQ(app.alarmtime, L"05:13:00") << "kept at once";
                 }}});
    EXPECT_EQ(app.alarmtime, L"05:13:00");
}

TEST_F(AlarmDialogTest, PickerStartsFromTheAlarmTimeText) {
    SetTime(13, 14, 15);
    struct Case {
        const wchar_t* alarm;
        const wchar_t* picked;
    } cases[] = {
        {L"07:30:45", L"07:30:45"}, {L"7:30", L"07:00:00"}, {L" 7:30", L"07:30:00"},
        {L"ab:cd", L"00:00:00"},    {L"", L"13:14:15"},
    };
    // A full time is taken as it is, '7:30' keeps only the hour, ' 7:30' is read in full, letters
    // give midnight, and empty text starts from the current time set above.
    for (const Case& c : cases) {
        app.alarmtime = c.alarm;
        std::wstring picked;
        WithDialog({{"read", nullptr, [&] { picked = Picked(); }}});
        EXPECT_EQ(picked, c.picked)
            << "alarm '" << std::string(c.alarm, c.alarm + wcslen(c.alarm)) << "'";
        EXPECT_EQ(app.alarmtime, c.alarm) << "kept until the picker changes";
    }
    app.alarmtime = L"25:00";
    std::wstring picked;
    WithDialog({{"read", nullptr, [&] { picked = Picked(); }}});
    // The picker refuses an hour of 25, so the test checks only the value's length and that its
    // hour is not 25, not what it falls back to.
    EXPECT_EQ(picked.size(), 8u);
    EXPECT_NE(picked.substr(0, 2), L"25") << "refused by the picker";
}

} // namespace
} // namespace vintrel
