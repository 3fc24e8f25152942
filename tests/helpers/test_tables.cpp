/*
 * Supplies what the table tests share: fresh table paths beside the test executable, ID tables
 * filled from strings, a child helpers_table_tool.exe process, a named manual-reset event, a
 * holder that keeps a table locked from that child, and a thread that dismisses and records
 * message boxes titled Stop. LockHolder starts the tool with hold and waits for its ready file.
 * Its destructor creates the quit file and waits for the tool to end. StopBoxWatcher polls on its
 * own thread from construction until destruction, and its readers and the thread share counts
 * under mutex_.
 */
#include "test_tables.h"

namespace helpers::testing {

using runtime::Value;

namespace {

// Keeps the trailing backslash so names can be appended directly; a path longer than MAX_PATH is
// cut short.
std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring executable(path, length);
    return executable.substr(0, executable.find_last_of(L'\\') + 1);
}

// "-PURPOSE-PROCESS-SERIAL": no other test, run or process makes the same.
std::wstring UniqueSuffix(const wchar_t* purpose) {
    // The process id and a counter that rises with each call keep names apart across processes and
    // within one.
    static int serial = 0;
    return std::wstring(L"-") + purpose + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++serial);
}

std::wstring UniqueEventName(const wchar_t* purpose) {
    return L"Local\\vintrel-helpers" + UniqueSuffix(purpose);
}

// Returns the text of the last Static child that has any text, which for a message box is its
// message. Text beyond 511 characters is cut.
std::wstring ChildText(HWND box) {
    std::wstring found;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM found_text) {
            wchar_t class_name[16] = {};
            GetClassNameW(child, class_name, 16);
            wchar_t text[512] = {};
            if (lstrcmpiW(class_name, L"Static") == 0 && GetWindowTextW(child, text, 512) > 0)
                *reinterpret_cast<std::wstring*>(found_text) = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

// Any table left at the path is deleted, so each test starts without one.
std::wstring FreshTablePath(const std::wstring& name) {
    const std::wstring folder = ExecutableFolder() + L"tables\\";
    CreateDirectoryW(folder.c_str(), nullptr); // fails harmlessly when it is there
    const std::wstring path = folder + name;
    DeleteFileW(path.c_str()); // fails harmlessly when there is no such file
    return path;
}

// A leading '*' marks the record as deleted and is stripped from the stored ID. The table is
// closed again so that tests reopen it under their own alias.
void CreateIdTable(const std::wstring& path, const std::vector<std::string>& ids) {
    CreateTable(path, {{"ID_", 'C', 6}});
    Table& table = OpenTable(path, "FILL");
    for (const std::string& id : ids) {
        table.AppendBlank();
        const bool deleted = !id.empty() && id[0] == '*';
        table.SetField("ID_", Value::Text(deleted ? id.substr(1) : id));
        if (deleted)
            table.Delete();
    }
    CloseTable("FILL");
}

// Undoes the global state tests change: open tables, hide-deleted and the lock watcher.
void TableTest::TearDown() {
    CloseAllTables();
    SetHideDeleted(false);
    SetLockWatcher(nullptr);
}

// Only the tool's path is quoted; arguments are appended as given, so callers quote their own
// paths. Handles are not inherited, and a failed start marks the test failed but lets it go on.
ToolProcess::ToolProcess(const std::wstring& arguments) {
    const std::wstring tool = ExecutableFolder() + L"helpers_table_tool.exe";
    std::wstring command_line = L"\"" + tool + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(tool.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_))
        ADD_FAILURE() << "CreateProcessW failed, GetLastError() = " << GetLastError();
}

// A tool that is still running is killed with exit code 1 before its handles are closed.
ToolProcess::~ToolProcess() {
    if (!process_.hProcess)
        return;
    if (Wait(0) == STILL_ACTIVE)
        TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// Gives STILL_ACTIVE when there is no process or it has not ended in time, otherwise its exit
// code.
DWORD ToolProcess::Wait(DWORD milliseconds) {
    DWORD exit_code = STILL_ACTIVE;
    if (process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_.hProcess, &exit_code);
    return exit_code;
}

// Manual reset and initially unset: once Set, it releases every waiter from then on.
NamedEvent::NamedEvent(const wchar_t* purpose)
    : name_(UniqueEventName(purpose)), event_(CreateEventW(nullptr, TRUE, FALSE, name_.c_str())) {}

NamedEvent::~NamedEvent() {
    CloseHandle(event_);
}

void NamedEvent::Set() {
    SetEvent(event_);
}

bool NamedEvent::WaitFor(DWORD milliseconds) {
    return WaitForSingleObject(event_, milliseconds) == WAIT_OBJECT_0;
}

// The ready and quit files sit beside the table with unique suffixes. Polling lasts up to 30 s,
// and holding_ stays false if the tool never writes the ready file, as when its LOCKTABLE fails.
LockHolder::LockHolder(const std::wstring& path)
    : ready_file_(path + UniqueSuffix(L"ready")), quit_file_(path + UniqueSuffix(L"quit")),
      tool_(L"hold \"" + path + L"\" \"" + ready_file_ + L"\" \"" + quit_file_ + L"\"") {
    constexpr DWORD kPollMs = 10;
    constexpr DWORD kLongestWaitMs = 30000;
    for (DWORD waited = 0; waited < kLongestWaitMs && !holding_; waited += kPollMs) {
        holding_ = GetFileAttributesW(ready_file_.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (!holding_)
            Sleep(kPollMs);
    }
}

LockHolder::~LockHolder() {
    // The file's existence tells the holder to end; its handle closes at once.
    kit::OwnedFile(CreateFileW(quit_file_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    // Waits for the tool to end so its lock is gone before the test goes on.
    tool_.Wait();
    DeleteFileW(ready_file_.c_str()); // the signals are of no use to anyone now
    DeleteFileW(quit_file_.c_str());
}

StopBoxWatcher::StopBoxWatcher() : thread_([this] { Watch(); }) {}

StopBoxWatcher::~StopBoxWatcher() {
    stop_ = true;
    thread_.join();
}

int StopBoxWatcher::boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return boxes_;
}

std::wstring StopBoxWatcher::last_text() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_text_;
}

double StopBoxWatcher::first_box_after_ms() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return first_box_at_ - started_;
}

// Finds a dialog-class window titled Stop and records when it was seen and its text. It then
// presses OK by posting IDOK and waits until that box is gone before looking again, so each box is
// counted once.
void StopBoxWatcher::Watch() {
    while (!stop_) {
        if (HWND box = FindWindowW(L"#32770", L"Stop")) {
            const DWORD seen_at = GetTickCount();
            const std::wstring text = ChildText(box);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Only the first box sets first_box_at_.
                if (boxes_++ == 0)
                    first_box_at_ = seen_at;
                last_text_ = text;
            }
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            while (IsWindow(box) && !stop_)
                Sleep(5);
        }
        Sleep(5);
    }
}

} // namespace helpers::testing
