// Opening and closing the transparency dialog 1,000 times in process, against defining,
// activating and releasing one bare modal window of the kit the same way in the same run.
// Prints the ratio and the growth of GDI objects, USER objects and private memory; asserts
// nothing.
//
// Under Wine on a display without a window manager, hiding an activated window waits 2 s for
// a window manager that never answers. The benchmark therefore marks itself unmanaged in the
// prefix's AppDefaults and starts itself again, once.
#include "app/state.h"
#include "bench/gui_objects.h"
#include "commands/transparency_dialog.h"
#include "kit/main_window.h"
#include "kit/modal_window.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "program/startup.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr int kRuns = 1000;
constexpr int kWarmUpRuns = 20;
const std::wstring kBare = L"WinBare";

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// True when this process had to be started again, unmanaged; its exit code is then in `code`.
bool RestartedUnmanaged(DWORD& code) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L'\\') + 1);
    std::wstring key = L"Software\\Wine\\AppDefaults\\" + name + L"\\X11 Driver";
    wchar_t value[8] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", RRF_RT_REG_SZ, nullptr, value,
                     &size) == ERROR_SUCCESS &&
        value[0] == L'N')
        return false;
    if (RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", REG_SZ, L"N",
                        2 * sizeof(wchar_t)) != ERROR_SUCCESS)
        return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + std::wstring(path) + L"\"";
    if (!CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Releases every modal window as soon as it is activated, so each activation returns.
LRESULT CALLBACK ReleaseOnActivation(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE)
        if (kit::Window* window = kit::WindowOfHandle(reinterpret_cast<HWND>(wparam));
            window && window->kind == kit::WindowKind::Modal && window->modal.active)
            kit::ReleaseWindow(window->name);
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

void OpenBareWindow() {
    kit::DefineModalWindow({.name = kBare,
                            .owner = vintrel::kWinMain,
                            .left = 100,
                            .top = 100,
                            .width = 115,
                            .height = 34});
    kit::EndWindow();
    kit::ActivateModalWindow(kBare);
}

struct Footprint {
    DWORD gdi_objects = 0;
    DWORD user_objects = 0;
    SIZE_T private_bytes = 0;
    long long rss_anon_kb = -1; // Wine only: the process's anonymous memory on the Unix side
};

Footprint Measure() {
    Footprint now;
    now.gdi_objects = bench::GdiObjects();
    now.user_objects = bench::UserObjects();
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)))
        now.private_bytes = memory.PrivateUsage;
    std::ifstream status("Z:\\proc\\self\\status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0)
            now.rss_anon_kb = std::stoll(line.substr(8));
    return now;
}

double NanosecondsPerRun(int runs, const std::function<void()>& run) {
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < runs; ++i)
        run();
    QueryPerformanceCounter(&stop);
    return 1e9 * static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart / runs;
}

void PrintGrowth(const char* what, const Footprint& before, const Footprint& after) {
    std::printf("%s: GDI objects %+ld, USER objects %+ld, private memory %+lld KiB", what,
                static_cast<long>(after.gdi_objects) - static_cast<long>(before.gdi_objects),
                static_cast<long>(after.user_objects) - static_cast<long>(before.user_objects),
                (static_cast<long long>(after.private_bytes) -
                 static_cast<long long>(before.private_bytes)) /
                    1024);
    if (before.rss_anon_kb >= 0)
        std::printf(", RssAnon %+lld KiB", after.rss_anon_kb - before.rss_anon_kb);
    std::printf("\n");
}

} // namespace

int main() {
    DWORD code = 0;
    if (UnderWine() && RestartedUnmanaged(code))
        return static_cast<int>(code);

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    kit::SetBeepSink([](UINT) {});
    vintrel::BuildClock();
    ShowWindow(vintrel::app.hwin, SW_SHOW);
    HHOOK hook = SetWindowsHookExW(WH_CBT, ReleaseOnActivation, nullptr, GetCurrentThreadId());

    for (int i = 0; i < kWarmUpRuns; ++i) {
        OpenBareWindow();
        vintrel::SetTraClock();
    }
    Footprint start = Measure();
    double bare = NanosecondsPerRun(kRuns, OpenBareWindow);
    Footprint after_bare = Measure();
    double dialog = NanosecondsPerRun(kRuns, vintrel::SetTraClock);
    Footprint after_dialog = Measure();

    std::printf("bare modal window, define + activate + release: %.0f us\n", bare / 1000);
    std::printf("transparency dialog, open + close:              %.0f us  ratio %.2f\n",
                dialog / 1000, dialog / bare);
    PrintGrowth("after 1000 bare windows", start, after_bare);
    PrintGrowth("after 1000 dialogs", after_bare, after_dialog);
    std::printf("(at the start: %lu GDI and %lu USER objects, private memory %lld KiB",
                start.gdi_objects, start.user_objects,
                static_cast<long long>(start.private_bytes) / 1024);
    if (start.rss_anon_kb >= 0)
        std::printf(", RssAnon %lld KiB", start.rss_anon_kb);
    std::printf(")\n");

    UnhookWindowsHookEx(hook);
    kit::DestroyAllWindows();
    return 0;
}
