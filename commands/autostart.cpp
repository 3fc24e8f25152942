#include "commands/autostart.h"

#include "app/state.h"
#include "commands/tray_menu.h"
#include "kit/com.h"
#include "kit/error.h"
#include "kit/files.h"
#include "kit/message_box.h"
#include "kit/seams.h"

#include <windows.h>

namespace vintrel {

namespace {

const wchar_t kShellProgId[] = L"WScript.Shell";
constexpr int kNormalWindow = 1;

std::wstring g_shell_progid = kShellProgId;

std::wstring WarningText(const std::wstring& link, const kit::Error& error) {
    return L"Не удалось создать ярлык автозагрузки\r\n" + link + L"\r\n\r\nШаг: " +
           error.operation() + L"\r\nРезультат COM: " + error.description() + L" (" +
           error.subsystem() + L"/" + std::to_wstring(error.subcode()) + L")";
}

bool AnyEntryAt(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The result of deleting is not looked at: a shortcut that stays (read-only, say) is found
// again by the next command and the next start.
void EraseFile(const std::wstring& path) {
    DeleteFileW(path.c_str());
}

} // namespace

std::wstring StartupShortcutPath() {
    return app.pathstup.empty() ? std::wstring() : app.pathstup + app.cnameapp + L".lnk";
}

bool StartupShortcutExists() {
    std::wstring link = StartupShortcutPath();
    return !link.empty() && kit::FileExists(link);
}

void CreateShortcuts(const std::wstring& link) {
    const std::wstring program = kit::ProgramPath();
    kit::Automation shell = kit::CreateObject(g_shell_progid);
    kit::Automation shortcut = shell.Call(L"CreateShortcut", {link}).Object(L"CreateShortcut");
    shortcut.Put(L"TargetPath", program);
    shortcut.Put(L"WindowStyle", kNormalWindow);
    // The first icon of the executable; the shell on Wine refuses a location without an index.
    shortcut.Put(L"IconLocation", program + L", 0");
    shortcut.Put(L"Description", app.cnameapp);
    shortcut.Put(L"WorkingDirectory", app.pathapp);
    shortcut.Call(L"Save");
}

void SetStartup() {
    // The warning box dispatches messages, so the tray menu can run this again meanwhile.
    static bool running = false;
    const std::wstring link = StartupShortcutPath();
    if (running || link.empty())
        return;
    if (kit::FileExists(link)) {
        EraseFile(link);
        SetMenuMark(L"mStartUp", false);
        return;
    }
    running = true;
    const bool entry_before = AnyEntryAt(link); // a hidden or system shortcut of that name
    bool made = false;
    try {
        CreateShortcuts(link);
        made = true;
    } catch (const kit::Error& error) {
        if (!entry_before)
            EraseFile(link); // nothing half-written stays behind
        kit::MsgWarning(WarningText(link, error), app.cnameapp);
    }
    running = false;
    if (made)
        SetMenuMark(L"mStartUp", true);
}

void SetShellProgId(const std::wstring& progid) {
    g_shell_progid = progid.empty() ? kShellProgId : progid;
}

} // namespace vintrel
