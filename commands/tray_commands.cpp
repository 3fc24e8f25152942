/*
 * Builds the clock's tray menu, colours it and keeps its on/off marks. DefineTrayMenu binds each
 * item to its command, the seven background items through ChangeFon with the numbers 1 to 7.
 * SetMenuThemes writes a 24-slot pattern of three given colours and fixed ones over the start of
 * the kit's colour table. SetMenuMark shows an item's state by bitmap, and SetStartupMenuMarks
 * sets three marks from the state and from the Startup shortcut.
 */
#include "commands/tray_commands.h"

#include "app/background.h"
#include "app/border.h"
#include "app/state.h"
#include "commands/alarm_dialog.h"
#include "commands/always_on_top.h"
#include "commands/autostart.h"
#include "commands/system_time_dialog.h"
#include "commands/transparency_dialog.h"
#include "kit/main_window.h"
#include "kit/menu_colours.h"
#include "kit/modal_window.h"
#include "kit/owner_drawn_menu.h"

#include <shellapi.h>

namespace vintrel {

namespace {

// Colour numbers as red + green × 256 + blue × 65536, e.g. {10,36,106} = 10 + 9216 + 6946816 =
// 6956042.
constexpr long long kBlack = 0;
constexpr long long kWhiteNumber = 16777215;   // {255,255,255}
constexpr long long kDisabledGrey = 10790052;  // {164,164,164}
constexpr long long kSeparatorGrey = 10725800; // {168,169,163}
constexpr long long kFrameBlue = 6956042;      // {10,36,106}

// The shell reports a missing file or an unknown target by itself, in a box of this thread;
// nothing more is said here.
void Open(const std::wstring& target) {
    // The kit's box scope lasts across ShellExecuteW, the call in which the shell may show its own
    // message box.
    const kit::OpenBoxScope box;
    ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

void SetMenuThemes(const std::vector<long long>& colours) {
    // colours.at throws std::out_of_range when fewer than three colours are given; any beyond the
    // third are ignored.
    const long long c1 = colours.at(0), c2 = colours.at(1), c3 = colours.at(2);
    // The current table is read first so the entries after the 24 written here keep their values;
    // it must hold at least 24 entries for the copy.
    std::vector<long long> table = kit::GetMenuColours();
    const long long slots[24] = {c1,
                                 c2,
                                 kBlack,
                                 kWhiteNumber,
                                 kDisabledGrey,
                                 c3,
                                 c3,
                                 kBlack,
                                 kWhiteNumber,
                                 kDisabledGrey,
                                 c1,
                                 c2,
                                 c3,
                                 c3,
                                 c1,
                                 c2,
                                 c3,
                                 c1,
                                 kSeparatorGrey,
                                 kWhiteNumber,
                                 kFrameBlue,
                                 kFrameBlue,
                                 kFrameBlue,
                                 kFrameBlue};
    std::copy(std::begin(slots), std::end(slots), table.begin()); // slots 25..28 stay
    kit::SetMenuColours(table);
}

void DefineTrayMenu() {
    kit::DefineNotifyMenu();
    // The number given to ChangeFon follows the menu order, red 1 to brown 7.
    kit::DefineMenuItem(L"Красный фон", [] { ChangeFon(1); });
    kit::DefineMenuItem(L"Зеленый фон", [] { ChangeFon(2); });
    kit::DefineMenuItem(L"Синий фон", [] { ChangeFon(3); });
    kit::DefineMenuItem(L"Серый фон", [] { ChangeFon(4); });
    kit::DefineMenuItem(L"Голубой фон", [] { ChangeFon(5); });
    kit::DefineMenuItem(L"Фиолетовый фон", [] { ChangeFon(6); });
    kit::DefineMenuItem(L"Коричневый фон", [] { ChangeFon(7); });
    kit::DefineMenuItem(L"Прозрачный фон", SetSeeThrough);
    kit::DefineSeparator();
    // The third argument names the item, the name SetMenuMark later uses to find it.
    kit::DefineMenuItem(L"Обрамление", DrawBorder, L"mBorder");
    kit::DefineMenuItem(L"Прозрачность", SetTraClock, L"mTraClock");
    kit::DefineSeparator();
    kit::DefineMenuItem(L"Автозагрузка", SetStartup, L"mStartUp");
    kit::DefineMenuItem(L"Звукой сигнал", SetAlarm, L"mAlarm");
    kit::DefineMenuItem(L"Поверх окон", SetTopMost, L"mTopMost");
    kit::DefineMenuItem(L"Установка времени", SetSysTime, L"mSetTime");
    kit::DefineSeparator();
    // Help is looked for beside the executable, however the clock was started.
    kit::DefineMenuItem(
        L"Описание программы", [] { Open(app.pathapp + L"\\Vintrel.chm"); }, L"A6");
    kit::DefineMenuItem(
        L"Моя страница", [] { Open(kHomePage); }, L"A7");
    kit::DefineSeparator();
    kit::DefineMenuItem(L"Убрать с экрана", [] { kit::HideWindowByName(kWinMain); });
    kit::DefineMenuItem(L"Завершить работу", [] { kit::ReleaseMainWindow(); });
    kit::EndMenuDefinition();
}

void SetMenuMark(const std::wstring& item, bool on) {
    // The mark is set on the menu of the clock window.
    kit::SetMenuItemBitmap(item, kWinMain, on ? L"CHECK" : L"UNCHECK");
}

void SetStartupMenuMarks() {
    SetMenuMark(L"mAlarm", app.lalarm);
    SetMenuMark(L"mTopMost", app.ltopmost);
    // The start-up mark comes from the file system, not from the state: the shortcut's existence
    // is the setting.
    SetMenuMark(L"mStartUp", StartupShortcutExists());
}

} // namespace vintrel
