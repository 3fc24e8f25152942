/*
 * Runs scripted test steps from a thread timer and records close and destroy messages through
 * thread hooks. LoopScript's constructor stores itself in g_script and starts a 10 ms timer. Its
 * callback, Poll, calls RunReadySteps in whichever message loop dispatches it, nested loops
 * included. MessageRecorder installs two hooks on the current thread and routes their calls
 * through g_recorder to Record, which logs only windows that have been named. Each class keeps one
 * global pointer, so only one instance of each may live at a time.
 */
#include "tests/support/loop_script.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {

namespace {

constexpr UINT kPollMs = 10;
// A step whose condition stays false this long, counted from when the previous step ran or the
// script began, aborts the program.
constexpr ULONGLONG kStepTimeoutMs = 20000;

LoopScript* g_script = nullptr;
MessageRecorder* g_recorder = nullptr;

} // namespace

LoopScript::LoopScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {
    g_script = this;
    // Starts the first step's wait clock; left at zero, the first unready step would be measured
    // from boot and could time out at once.
    waiting_since_ = GetTickCount64();
    // With no window the timer is identified only by the returned id, which the destructor needs;
    // any loop on this thread that dispatches its WM_TIMER calls Poll.
    timer_ = SetTimer(nullptr, 0, kPollMs, Poll);
}

LoopScript::~LoopScript() {
    KillTimer(nullptr, timer_);
    g_script = nullptr;
}

void CALLBACK LoopScript::Poll(HWND, UINT, UINT_PTR, DWORD) {
    if (g_script)
        g_script->RunReadySteps();
}

void LoopScript::RunReadySteps() {
    while (!finished()) {
        ScriptStep& step = steps_[next_];
        // An empty condition means the step runs at once.
        if (step.when && !step.when()) {
            if (GetTickCount64() - waiting_since_ > kStepTimeoutMs) {
                std::fprintf(stderr, "loop script: step '%s' never became ready\n",
                             step.label.c_str());
                std::fflush(stderr);
                std::abort();
            }
            return;
        }
        ++next_; // before the action: it may run a nested loop in which the next steps run
        // The wait clock restarts before the action, because following steps may be polled inside
        // a nested loop while the action is still running.
        waiting_since_ = GetTickCount64();
        if (step.action)
            step.action();
    }
}

MessageRecorder::MessageRecorder() {
    g_recorder = this;
    sent_ = SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
    got_ = SetWindowsHookExW(WH_GETMESSAGE, OnGot, nullptr, GetCurrentThreadId());
}

MessageRecorder::~MessageRecorder() {
    UnhookWindowsHookEx(sent_);
    UnhookWindowsHookEx(got_);
    g_recorder = nullptr;
}

void MessageRecorder::Name(HWND window, const std::string& name) {
    names_.emplace_back(window, name);
}

// Events for unnamed windows are dropped; a handle named twice records one event per name, such as
// "close main".
void MessageRecorder::Record(HWND window, const std::string& what) {
    for (const auto& [named, name] : names_)
        if (named == window)
            Add(what + name);
}

LRESULT CALLBACK MessageRecorder::OnSent(int code, WPARAM wparam, LPARAM lparam) {
    const auto& sent = *reinterpret_cast<CWPSTRUCT*>(lparam);
    // Sent WM_CLOSE messages arrive only through this hook; posted ones arrive through OnGot.
    if (code == HC_ACTION && g_recorder &&
        (sent.message == WM_CLOSE || sent.message == WM_NCDESTROY))
        g_recorder->Record(sent.hwnd, sent.message == WM_CLOSE ? "close " : "destroyed ");
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK MessageRecorder::OnGot(int code, WPARAM wparam, LPARAM lparam) {
    const auto& got = *reinterpret_cast<MSG*>(lparam);
    // Only PM_REMOVE is counted, so a posted message that is peeked first and removed later is
    // recorded once.
    if (code == HC_ACTION && wparam == PM_REMOVE && g_recorder && got.message == WM_CLOSE)
        g_recorder->Record(got.hwnd, "close ");
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

} // namespace testing_support
