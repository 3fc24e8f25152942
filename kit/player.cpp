#include "kit/player.h"

#include "kit/modal_window.h"

#include <vfw.h>

namespace kit {

namespace {

// Destroying the media window (the Control's job) ends its playback and closes its device,
// which the platform wants done before the process ends.
class PlayerControl : public Control {
  public:
    using Control::Control;

    // The media window reports a command's failure in a box of its own.
    void Send(UINT command) {
        const OpenBoxScope box;
        if (hwnd)
            SendMessageW(hwnd, command, 0, 0);
    }
};

using MediaWindowCreator = decltype(&MCIWndCreateW);

// The media window's creator, from the system folder on first use: the clock needs the video
// library and the sound libraries it pulls in only once the alarm sounds. The library stays
// loaded, since its window class serves every media window; nullptr when it cannot be found.
MediaWindowCreator MediaWindowCreatorOfPlatform() {
    static MediaWindowCreator creator = [] {
        HMODULE module = LoadLibraryExW(L"msvfw32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return module ? reinterpret_cast<MediaWindowCreator>(
                            reinterpret_cast<void*>(GetProcAddress(module, "MCIWndCreateW")))
                      : nullptr;
    }();
    return creator;
}

} // namespace

void DefinePlayer(const PlayerDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto player = std::make_unique<PlayerControl>(def.name, window, SIZE{def.width, def.height});
    // No option flags: the media window opens the file now and reports what it cannot open.
    if (MediaWindowCreator create = MediaWindowCreatorOfPlatform()) {
        const OpenBoxScope box; // the media window's report of a file it cannot open
        player->hwnd = create(window.hwnd, GetModuleHandleW(nullptr),
                              WS_CHILD | WS_VISIBLE | WS_BORDER, def.file.c_str());
    }
    if (player->hwnd) { // a media window that stays where it was made is only seen, not wrong
        MoveWindow(player->hwnd, def.x, def.y, def.width, def.height, TRUE);
    } else {
        const OpenBoxScope box;
        MessageBoxW(window.hwnd, L"Player Creation Failed!", L"Error!",
                    MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    }
    AddControl(std::move(player));
}

void DestroyPlayerWindows() {
    for (auto& window : WindowSlots())
        if (window)
            for (auto& control : window->controls)
                if (dynamic_cast<PlayerControl*>(control.get()) && control->hwnd)
                    DestroyWindow(std::exchange(control->hwnd, nullptr));
}

void PlayerPlay(const std::wstring& window, const std::wstring& control) {
    ControlOfKind<PlayerControl>(window, control).Send(MCI_PLAY);
}

void PlayerStop(const std::wstring& window, const std::wstring& control) {
    ControlOfKind<PlayerControl>(window, control).Send(MCI_STOP);
}

} // namespace kit
