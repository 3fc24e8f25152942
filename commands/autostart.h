#pragma once
// Autostart: the shortcut "Vintrel-OZ.lnk" in the user's Startup folder is the setting itself.
#include <string>

namespace vintrel {

// The Startup folder + display name + ".lnk"; empty when the platform gave no Startup folder.
std::wstring StartupShortcutPath();
// Autostart is on: the shortcut exists (a hidden or system file counts as absent).
bool StartupShortcutExists();

// "Автозагрузка": deletes the shortcut when it exists, else makes it, and ticks the item to
// match. A shortcut that cannot be made or deleted gives a warning naming the failing step and
// the reason, and leaves the file, the tick and the program as they were; so does a hidden or
// system file or a folder of the shortcut's name. Without a Startup folder it does nothing.
void SetStartup();

// Writes the shortcut file link through the shell's automation object: it starts the running
// executable in a normal window with the program folder as its current folder, shows the
// executable's icon and has the display name as description. A kit::Error ("TOleAuto" or
// "WINOLE", see kit/com.h) when a step fails; Save is the last step.
void CreateShortcuts(const std::wstring& link);

// For tests: the ProgID of the automation object CreateShortcuts makes; empty restores
// "WScript.Shell".
void SetShellProgId(const std::wstring& progid);

} // namespace vintrel
