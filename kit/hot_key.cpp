#include "kit/hot_key.h"

namespace kit {

namespace {

class HotKeyControl : public Control {
  public:
    // Hot keys have no name of their own; the control's is made from its identifier.
    HotKeyControl(const HotKeyDef& def, Window& owner)
        : Control(L"", owner), modifiers_(def.modifiers), key_(def.key), on_press_(def.on_press) {
        name = L"HotKey" + std::to_wstring(id);
    }
    ~HotKeyControl() override { Withdraw(); }

    bool Is(UINT modifiers, UINT key) const { return modifiers == modifiers_ && key == key_; }

    // A refusal (another program holds the combination) leaves the key without effect, which
    // is all the program promises.
    void Register() {
        Withdraw();
        if (RegisterHotKey(window.hwnd, static_cast<int>(id), modifiers_, key_))
            registered_with_ = window.hwnd;
    }

    // The platform window it was registered with is kept: the kit forgets a window's handle
    // when the platform destroys it.
    void Withdraw() {
        if (registered_with_)
            UnregisterHotKey(registered_with_, static_cast<int>(id)); // fails once destroyed
        registered_with_ = nullptr;
    }

    void OnHotKey() override {
        if (on_press_ && GetForegroundWindow() == window.hwnd)
            on_press_();
    }

  private:
    UINT modifiers_;
    UINT key_;
    Handler on_press_;
    HWND registered_with_ = nullptr;
};

template <typename Action> void ForEachHotKey(Window& window, Action&& action) {
    for (auto& control : window.controls)
        if (auto* hot_key = dynamic_cast<HotKeyControl*>(control.get()))
            action(*hot_key);
}

} // namespace

void DefineHotKey(const HotKeyDef& def) {
    Window& window = ParentForDefinition(def.parent);
    HotKeyControl* held = nullptr;
    ForEachHotKey(window, [&](HotKeyControl& hot_key) {
        if (hot_key.Is(def.modifiers, def.key))
            held = &hot_key;
    });
    if (held)
        ReleaseControl(*held); // also from inside its own handler
    auto& added =
        static_cast<HotKeyControl&>(AddControl(std::make_unique<HotKeyControl>(def, window)));
    added.Register();
}

void WithdrawHotKeys() {
    for (auto& window : WindowSlots())
        if (window)
            ForEachHotKey(*window, [](HotKeyControl& hot_key) { hot_key.Withdraw(); });
}

void RegisterHotKeysOf(Window& window) {
    WithdrawHotKeys();
    ForEachHotKey(window, [](HotKeyControl& hot_key) { hot_key.Register(); });
}

} // namespace kit
