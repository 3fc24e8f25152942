#include "commands/autostart.h"

#include "app/state.h"
#include "commands/tray_commands.h"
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

const wchar_t kNotMade[] = L"Не удалось создать ярлык автозагрузки";
const wchar_t kNotDeleted[] = L"Не удалось удалить ярлык автозагрузки";

// The warning of a step on the shortcut that failed: what failed, the file, the step and why.
void WarnShortcut(const wchar_t* failure, const std::wstring& link, const std::wstring& step,
                  const std::wstring& reason) {
    kit::MsgWarning(std::wstring(failure) + L"\r\n" + link + L"\r\n\r\nШаг: " + step + L"\r\n" +
                        reason,
                    app.cnameapp);
}

std::wstring ComResult(const kit::Error& error) {
    return L"Результат COM: " + error.description() + L" (" + error.subsystem() + L"/" +
           std::to_wstring(error.subcode()) + L")";
}

std::wstring SystemAnswer(DWORD code) {
    return L"Ответ системы: " + kit::SystemMessage(code) + L" (" + std::to_wstring(code) + L")";
}

bool AnyEntryAt(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A shortcut that stays (held open by another program, read-only, no right) keeps its tick, and
// the next command tries again.
void DeleteShortcut(const std::wstring& link) {
    if (!DeleteFileW(link.c_str())) {
        const DWORD code = GetLastError();
        WarnShortcut(kNotDeleted, link, L"DeleteFile", SystemAnswer(code));
        return;
    }
    SetMenuMark(L"mStartUp", false);
}

void MakeShortcut(const std::wstring& link) {
    // A hidden or system file, or a folder, of that name counts as absent but is not the clock's
    // to replace; Windows would refuse the save over such a file, so it is refused everywhere.
    if (AnyEntryAt(link)) {
        WarnShortcut(kNotMade, link, L"Save",
                     L"Причина: на этом месте уже есть скрытый или системный файл или папка");
        return;
    }
    try {
        CreateShortcuts(link);
    } catch (const kit::Error& error) {
        DeleteFileW(link.c_str()); // nothing half-written stays; no entry stood there
        WarnShortcut(kNotMade, link, error.operation(), ComResult(error));
        return;
    }
    SetMenuMark(L"mStartUp", true);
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
    running = true;
    if (kit::FileExists(link))
        DeleteShortcut(link);
    else
        MakeShortcut(link);
    running = false;
}

void SetShellProgId(const std::wstring& progid) {
    g_shell_progid = progid.empty() ? kShellProgId : progid;
}

} // namespace vintrel
