#pragma once
// What the table tests share: table files of their own, the table tool as a second process,
// and a watcher that closes the stop box.
#include "helpers/dbf_table.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace helpers::testing {

// A full path in the tests' own table folder, where no file of that name is left.
std::wstring FreshTablePath(const std::wstring& name);

// A table of one character field "ID_" (6) holding these identifiers; the records whose
// identifier begins with '*' are deleted (the '*' is not stored).
void CreateIdTable(const std::wstring& path, const std::vector<std::string>& ids);

// Closes every table and puts the process-wide table settings back after each test.
class TableTest : public ::testing::Test {
  protected:
    void TearDown() override;
};

// helpers_table_tool.exe, beside the test executable, run with these arguments.
class ToolProcess {
  public:
    explicit ToolProcess(const std::wstring& arguments);
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;
    ~ToolProcess(); // ends a tool still running
    // The exit code, or STILL_ACTIVE when it did not end within the time.
    DWORD Wait(DWORD milliseconds = 60000);

  private:
    PROCESS_INFORMATION process_{};
};

// A manual-reset event that a tool process opens by its name.
class NamedEvent {
  public:
    explicit NamedEvent(const wchar_t* purpose);
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    ~NamedEvent();
    const std::wstring& name() const { return name_; }
    void Set();
    bool WaitFor(DWORD milliseconds);

  private:
    std::wstring name_;
    HANDLE event_;
};

// Another process holding a table locked with LOCKTABLE until the holder is destroyed.
class LockHolder {
  public:
    explicit LockHolder(const std::wstring& path);
    ~LockHolder();
    bool holding() const { return holding_; }

  private:
    std::wstring ready_file_;
    std::wstring quit_file_;
    ToolProcess tool_;
    bool holding_ = false;
};

// Closes every stop box that appears while it lives, noting its text and when it appeared.
class StopBoxWatcher {
  public:
    StopBoxWatcher();
    ~StopBoxWatcher();
    int boxes() const;
    std::wstring last_text() const;
    // Milliseconds from the watcher's start to the first box.
    double first_box_after_ms() const;

  private:
    void Watch();

    DWORD started_ = GetTickCount();
    mutable std::mutex mutex_;
    int boxes_ = 0;
    std::wstring last_text_;
    DWORD first_box_at_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace helpers::testing
