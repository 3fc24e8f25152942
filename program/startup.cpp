#include "program/startup.h"

#include "app/background.h"
#include "app/border.h"
#include "app/clock_window.h"
#include "app/logic/date_text.h"
#include "app/settings_storage.h"
#include "app/state.h"
#include "app/tick.h"
#include "commands/alarm_window.h"
#include "commands/tray_commands.h"
#include "kit/instance.h"
#include "kit/main_window.h"
#include "kit/message_box.h"
#include "kit/owner_drawn_menu.h"
#include "kit/seams.h"
#include "kit/timer.h"
#include "kit/tooltip.h"
#include "kit/topmost_property.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace vintrel {

namespace {

// The user's Startup folder with a trailing backslash; empty when the platform gives none, so
// that autostart finds and writes no shortcut.
std::wstring StartupFolder() {
    PWSTR path = nullptr;
    HRESULT found = SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &path);
    std::wstring folder = SUCCEEDED(found) ? std::wstring(path) + L"\\" : L"";
    CoTaskMemFree(path); // given (or nullptr) on failure too
    return folder;
}

void SetPaths() {
    app.pathstup = StartupFolder();
    app.pathapp = ProgramFolder(kit::ProgramPath());
    app.fileexe = app.pathapp + L"\\Vintrel.exe";
    app.hwin = nullptr;
}

void SetDateText() {
    SYSTEMTIME today = kit::LocalTime();
    app.cmess = DateText(today.wDay, today.wMonth, today.wYear, today.wDayOfWeek + 1);
}

// The defaults of the saved settings and the separator's phase. Only the column depends on the
// screen: as far right on the primary screen as a saved place may stand.
void SetDefaults() {
    app.ncount = 0;
    static_cast<Settings&>(app) = Settings{};
    app.wincol = GetSystemMetrics(SM_CXSCREEN) - kRightmostColumnFromRight;
}

} // namespace

std::wstring ProgramFolder(const std::wstring& program_path) {
    size_t separator = program_path.find_last_of(L'\\');
    return separator == std::wstring::npos ? std::wstring() : program_path.substr(0, separator);
}

void BuildClock() {
    kit::SetTooltipBalloon(true);
    kit::NewMenuStyle(true);
    SetPaths();
    SetDateText();
    SetDefaults();
    ReadSettingsFile();
    SetMenuThemes({16777215, 14474460, 14473160});

    DefineClockWindow();
    app.hwin = kit::WindowHandle(kWinMain);
    DefineTrayMenu();
    NumsPaint(app.iclr);
    SetStartupSeeThrough();
    kit::DefineTimer({.name = kClockTimer, .interval = 1000, .action = DrawClock});
    kit::SetWindowTopMost(kWinMain, app.ltopmost);
    kit::EndWindow();

    SetClockRegion();
    SetStartupBorder();
    SetStartupOpacity();
    SetStartupMenuMarks();
    SetClockTooltip();
}

[[noreturn]] void Main() {
    if (kit::IsExeRunning()) {
        kit::MsgStop(L"Program Already Running");
        ExitProcess(0);
    }
    SetAlarmAction(PlayAlarmWin);
    HoldPicturesForFirstTick();
    BuildClock();
    kit::ActivateMainWindow(kWinMain);
}

} // namespace vintrel
