#pragma once
// The one frame of the program's modal windows: the three dialogs and the alarm window. Each
// window's own file adds its controls and what happens after it has closed.
#include "kit/window.h"

#include <string>

namespace vintrel {

struct ModalFrame {
    std::wstring name;
    // Pixels of the clock left uncovered above and below the window (3 on the left and right).
    int top_margin = 3;
    int bottom_margin = 3;
    // The controls that name no font of their own get "Arial" 10; false: the kit's default.
    bool dialog_font = true;
    kit::Handler define_controls; // defines the window's own controls into it
    // The action of the "Ok" button "btnOk"; with it come the button and the rounded corners.
    // None: neither (the alarm window).
    kit::Handler ok_action;
    kit::Handler on_defined; // after the definition has ended, before the window shows
    kit::Handler follow_up;  // after the window has been destroyed
};

// Returns at once while a window of that name is open. Otherwise shows the clock, defines the
// window over the clock's current place, on white while the see-through background is chosen
// and on the clock's colour otherwise, activates it and waits in its nested loop until it has
// been destroyed, then runs the follow-up. Asked where windows may not open (while the clock's
// face is being rebuilt, or inside the tray menu's loop, as the alarm's minute that falls due
// under the open menu), it returns at once, ending the menu, and does all this once they may; so
// the handlers own what they share.
void OpenModalFrame(const ModalFrame& frame);

// The frame's "Ok" button.
inline const std::wstring kOkButton = L"btnOk";

} // namespace vintrel
