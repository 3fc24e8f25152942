#pragma once
// The Startup folder of the test's user, where «Автозагрузка» makes the clock's shortcut.
#include "tests/support/program_names.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

namespace testing_support {

// The folder, or empty where the platform gives none.
inline std::wstring StartupFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Startup, 0, nullptr, &path)))
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

// The clock's shortcut there, or empty without the folder.
inline std::wstring StartupShortcut() {
    const std::wstring folder = StartupFolder();
    return folder.empty() ? folder : folder + L"\\" + kShortcutName;
}

// Clears the shortcut's place of whatever a test left there: a file, read-only or hidden ones too
// (its attributes reset first), or a folder. True once nothing stands there.
inline bool ClearStartupShortcut(const std::wstring& shortcut) {
    SetFileAttributesW(shortcut.c_str(), FILE_ATTRIBUTE_NORMAL); // fails where nothing is: fine
    if (!DeleteFileW(shortcut.c_str()))
        RemoveDirectoryW(shortcut.c_str());
    return GetFileAttributesW(shortcut.c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The shortcut's place for the length of a test: cleared as it begins and ends; a folder put
// there refuses the autostart item (it can neither make nor delete the shortcut).
class StartupPlace {
  public:
    StartupPlace() : shortcut_(StartupShortcut()) { Clear(); }
    StartupPlace(const StartupPlace&) = delete;
    StartupPlace& operator=(const StartupPlace&) = delete;
    ~StartupPlace() { Clear(); }

    bool ready() const { return !shortcut_.empty(); }
    const std::wstring& shortcut() const { return shortcut_; }
    bool Refuse() { return Clear() && CreateDirectoryW(shortcut_.c_str(), nullptr) != FALSE; }
    void Allow() { RemoveDirectoryW(shortcut_.c_str()); }
    bool Clear() { return ClearStartupShortcut(shortcut_); }

  private:
    std::wstring shortcut_;
};

} // namespace testing_support
