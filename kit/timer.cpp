/*
 * Runs a platform timer as a control, using the control's id as the timer's id on its window.
 * OnTimer runs the action on each tick while the timer is enabled. A one-shot timer is stopped
 * before its action runs.
 */
#include "kit/timer.h"

#include "kit/error.h"

namespace kit {

namespace {

class TimerControl : public Control {
  public:
    TimerControl(const TimerDef& def, Window& owner)
        : Control(def.name, owner), interval_(def.interval ? def.interval : 1000),
          action_(def.action), one_shot_(def.one_shot) {}
    // Killing the timer on destruction stops it from ticking under an id that no control holds any
    // longer.
    ~TimerControl() override { SetEnabled(false); }

    void SetEnabled(bool enabled) {
        enabled_ = enabled;
        if (enabled)
            Created(SetTimer(window.hwnd, id, interval_, nullptr), name, window.name);
        else
            KillTimer(window.hwnd, id); // FALSE for a timer that is not running: nothing to stop
    }

    void OnTimer() override {
        if (!enabled_)
            return; // a timer message queued before the timer was stopped
        // The timer stops before the action runs. An action that enables it again keeps it
        // running, and an action that runs a loop of its own gets no second tick from a one-shot
        // timer.
        if (one_shot_)
            SetEnabled(false);
        if (action_)
            action_();
    }

  private:
    UINT interval_;
    Handler action_;
    bool one_shot_;
    // This starts false; DefineTimer enables the timer right after adding it.
    bool enabled_ = false;
};

} // namespace

void DefineTimer(const TimerDef& def) {
    Window& window = ParentForDefinition(def.parent);
    auto& timer =
        static_cast<TimerControl&>(AddControl(std::make_unique<TimerControl>(def, window)));
    timer.SetEnabled(true);
}

void SetTimerEnabled(const std::wstring& window, const std::wstring& timer, bool enabled) {
    ControlOfKind<TimerControl>(window, timer).SetEnabled(enabled);
}

} // namespace kit
