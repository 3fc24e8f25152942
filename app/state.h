#pragma once
// The application state: every variable the clock's procedures share, created by start-up and
// alive for the whole run. Read and written directly (one GUI thread).
#include "app/logic/settings_codec.h"

#include <windows.h>

#include <string>

namespace vintrel {

// The program's name as the user sees it: the clock's title and tray tip, the title of its
// boxes, the name of its autostart shortcut.
inline constexpr wchar_t kProgramTitle[] = L"Vintrel-OZ";

// The nine saved settings (position at start-up, colour, see-through, border, alarm time and
// switch, always on top, transparency level) are the state's Settings part, read and written
// whole by the settings file.
struct AppState : Settings {
    int ncount = 0;                        // separator phase: 0 shows it at the next tick
    HWND hwin = nullptr;                   // the clock window
    std::wstring pathapp;                  // program folder, no trailing backslash
    std::wstring pathstup;                 // the user's Startup folder, with a trailing backslash
    std::wstring fileexe;                  // program folder + "\Vintrel.exe"
    std::wstring cnameapp = kProgramTitle; // display name
    std::wstring cmess;                    // the start-up date in words
};

extern AppState app;

// Names of the clock window and its controls.
inline const std::wstring kWinMain = L"WinMain";
inline const std::wstring kClockTimer = L"tmrClock";

} // namespace vintrel
