#pragma once
// Steps run inside whatever message loop is running, nested loops included: each step waits
// until its condition holds, then runs. A thread timer polls the next step, so a step that
// opens a nested loop lets the following steps run inside it.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ScriptStep {
    std::string label;          // names the step when it never becomes ready
    std::function<bool()> when; // empty: at once
    std::function<void()> action;
};

class LoopScript {
  public:
    // Starts polling; only one script runs at a time. A step not ready within 20 s aborts the
    // test program with its label (a test would otherwise wait in a loop for good).
    explicit LoopScript(std::vector<ScriptStep> steps);
    LoopScript(const LoopScript&) = delete;
    LoopScript& operator=(const LoopScript&) = delete;
    ~LoopScript();

    bool finished() const { return next_ == steps_.size(); }
    // The label of the first step that has not run.
    std::string pending() const { return finished() ? "" : steps_[next_].label; }

  private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
    void RunReadySteps();

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    UINT_PTR timer_ = 0;
    ULONGLONG waiting_since_ = 0;
};

// Records, as texts, the WM_CLOSE (sent or posted) and WM_NCDESTROY messages of the thread in
// the order they reach their window, and what a test adds itself.
class MessageRecorder {
  public:
    MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder();

    void Add(const std::string& event) { events_.push_back(event); }
    const std::vector<std::string>& events() const { return events_; }
    // A window's name in the records, by its handle (a window's name is gone once destroyed).
    void Name(HWND window, const std::string& name);

  private:
    void Record(HWND window, const std::string& what);
    static LRESULT CALLBACK OnSent(int code, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK OnGot(int code, WPARAM wparam, LPARAM lparam);

    std::vector<std::string> events_;
    std::vector<std::pair<HWND, std::string>> names_;
    HHOOK sent_ = nullptr;
    HHOOK got_ = nullptr;
};

} // namespace testing_support
