#pragma once
// The application state: every variable the clock's procedures share, created by start-up and
// alive for the whole run. Read and written directly (one GUI thread).
#include <windows.h>

#include <string>

namespace vintrel {

struct AppState {
    int winrow = 5;                    // top edge of the clock window at start-up, screen pixels
    int wincol = 0;                    // left edge at start-up; default primary screen width - 130
    int iclr = 1;                      // background colour index 1..7
    bool ltra = false;                 // see-through background chosen
    bool lborder = false;              // white rounded border shown
    std::wstring alarmtime = L"05:12"; // "HH:MM", or "HH:MM:SS" once the alarm dialog set it
    bool lalarm = false;               // daily alarm on
    bool ltopmost = false;             // clock window stays above all other windows
    double ntraclock = 0;              // transparency level 0..9 (0 = opaque)
    int ncount = 0;                    // separator phase: 0 shows it at the next tick, 1 hides it
    HWND hwin = nullptr;               // the clock window
    std::wstring pathapp;              // program folder, no trailing backslash
    std::wstring pathstup;             // the user's Startup folder, with a trailing backslash
    std::wstring fileexe;              // program folder + "\Vintrel.exe"
    std::wstring cnameapp = L"Vintrel-OZ"; // display name
    std::wstring cmess;                    // the start-up date in words
};

extern AppState app;

// Names of the clock window and its controls.
inline const std::wstring kWinMain = L"WinMain";
inline const std::wstring kClockTimer = L"tmrClock";

} // namespace vintrel
