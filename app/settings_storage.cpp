#include "app/settings_storage.h"

#include "app/logic/settings_codec.h"
#include "app/state.h"
#include "kit/files.h"
#include "kit/main_window.h"

#include <windows.h>

namespace vintrel {

namespace {

std::wstring SettingsPath() {
    return app.pathapp + L"\\Vintrel.set";
}

MonitorRect NearestMonitor(int left, int top, int width, int height) {
    RECT rect{left, top, left + width, top + height};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom};
}

} // namespace

void ReadSettingsFile() {
    if (!kit::FileExists(SettingsPath()))
        return;
    ScreenGeometry screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                          NearestMonitor};
    // Leaves the state as it is unless the file holds nine fields.
    ReadSettings(kit::ReadWholeFile(SettingsPath()), screen, static_cast<Settings&>(app));
}

void WriteSet() {
    const std::wstring path = SettingsPath();
    DWORD attributes = GetFileAttributesW(path.c_str());
    const DWORD protected_file = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & protected_file))
        return; // Windows refuses to replace such a file; the same holds everywhere
    std::string line = SettingsLine(kit::WindowRow(kWinMain), kit::WindowCol(kWinMain), app);
    // Written beside it first, then put in place in one step: a failed write loses nothing.
    const std::wstring temporary = path + L".new";
    const bool replaced = kit::WriteWholeFile(temporary, line) &&
                          MoveFileExW(temporary.c_str(), path.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced) {
        DeleteFileW(temporary.c_str()); // may fail: a refused write can leave no file behind
        // The replace is refused while another program (an editor, a backup tool, an indexer)
        // holds the file open without delete sharing. Written over in place then, sharing read
        // and write, so it works beside a program that lets others write; where even that is
        // refused the file cannot be written and the run's settings are lost.
        kit::WriteWholeFile(path, line, FILE_SHARE_READ | FILE_SHARE_WRITE);
    }
}

} // namespace vintrel
