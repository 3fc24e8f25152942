#pragma once
// Media players: the platform's media window, a child that opens its file when it is made,
// shows its own error messages and plays without blocking.
#include "kit/window.h"

namespace kit {

struct PlayerDef {
    std::wstring name;
    std::wstring parent; // empty: the window being defined
    std::wstring file;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Makes the media window on the file and moves it to its place. When the platform cannot make
// one, says "Player Creation Failed!" and defines the player without a window.
void DefinePlayer(const PlayerDef& def);

// Play from the current position to the end, once; returns at once. Stop. Both reach nothing
// on a player without a window; their results are the platform's, which callers ignore.
void PlayerPlay(const std::wstring& window, const std::wstring& control);
void PlayerStop(const std::wstring& window, const std::wstring& control);

// Destroys the media windows of every player: the platform wants them gone before the process
// ends, also where it ends without releasing its windows.
void DestroyPlayerWindows();

} // namespace kit
