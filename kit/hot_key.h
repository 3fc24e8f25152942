#pragma once
// Hot keys of a window: registered with the platform only while one of that window's keys can
// matter, and acted on only while the window is the foreground window.
#include "kit/window.h"

namespace kit {

struct HotKeyDef {
    std::wstring parent; // empty: the window being defined
    UINT modifiers = 0;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN
    UINT key = 0;        // virtual-key code
    Handler on_press;
};

// Replaces the window's hot key of the same combination, if any, and registers the new one
// under a fresh identifier. A combination another program holds is refused without a word.
void DefineHotKey(const HotKeyDef& def);

// Focus rules, called by the window procedure: a program window became inactive (every hot key
// of the program is withdrawn), a window got the keyboard focus (all are withdrawn and that
// window's are registered again).
void WithdrawHotKeys();
void RegisterHotKeysOf(Window& window);

} // namespace kit
