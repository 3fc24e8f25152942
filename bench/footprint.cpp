// Footprint of the clock against two floor programs, measured in one run under Wine: all three
// started in turn from fresh folders, several rounds, each figure as a ratio to each floor
// (median of the rounds). The face floor does the visible work of the clock's face (its five
// pictures decoded through GDI+, the separator shown and hidden every second, a new digit put on
// when the minute changes); the plain floor shows and hides one bare child. Start to a visible
// window and to the first full face, CPU while idle, resident and private memory, GDI and USER
// objects, windows, and the modules the clock maps beyond the face floor's. A benchmark: it asserts
// nothing.
//   footprint.exe [--rounds N] [--idle-seconds S] [--clock PATH]
#include "kit/files.h"
#include "kit/handles.h"
#include "tests/support/process_window.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kSettleMs = 2000; // after the window shows: first ticks, lazy set-up
constexpr DWORD kVisibleTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr DWORD kWarmUpIdleMs = 1000;

std::wstring WindowsPath(const char* unix_path) {
    std::wstring path = L"Z:";
    for (const char* c = unix_path; *c; ++c)
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return path;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool IsNumber(const std::wstring& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), iswdigit);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The Linux process of a program started from that path: Wine shows the program's Windows path
// as the command line, and every copy runs from a folder of its own under the build tree.
std::optional<std::wstring> LinuxProcessOf(const std::wstring& path) {
    std::string wanted = Lower(std::string(path.begin(), path.end()));
    for (const std::wstring& name : NamesIn(L"Z:\\proc"))
        if (IsNumber(name) &&
            Lower(kit::ReadWholeFile(L"Z:\\proc\\" + name + L"\\cmdline")).find(wanted) !=
                std::string::npos)
            return L"Z:\\proc\\" + name;
    return std::nullopt;
}

// Deletes the files of a run's folder and the folder.
void RemoveFolder(const std::wstring& folder) {
    for (const std::wstring& name : NamesIn(folder))
        DeleteFileW((folder + L"\\" + name).c_str()); // "." and ".." are no files: refused
    RemoveDirectoryW(folder.c_str());
}

// CPU time of all threads of the process in nanoseconds (first field of each schedstat).
double CpuNanoseconds(const std::wstring& proc) {
    double total = 0;
    for (const std::wstring& task : NamesIn(proc + L"\\task"))
        if (IsNumber(task))
            total +=
                std::atof(kit::ReadWholeFile(proc + L"\\task\\" + task + L"\\schedstat").c_str());
    return total;
}

// A "Name:  123 kB" line of /proc/PID/status, in kB; -1 when missing.
double StatusKb(const std::wstring& proc, const char* field) {
    std::string status = kit::ReadWholeFile(proc + L"\\status");
    size_t at = status.find(std::string(field) + ":");
    return at == std::string::npos ? -1 : std::atof(status.c_str() + at + strlen(field) + 1);
}

struct ModuleCost {
    double rss_kb = 0;
    double anonymous_kb = 0;
};

// Resident and private kB of each mapped module (by file name), from /proc/PID/smaps.
std::map<std::string, ModuleCost> Modules(const std::wstring& proc) {
    std::map<std::string, ModuleCost> modules;
    std::string smaps = kit::ReadWholeFile(proc + L"\\smaps");
    ModuleCost* current = nullptr;
    size_t line_start = 0;
    while (line_start < smaps.size()) {
        size_t line_end = smaps.find('\n', line_start);
        if (line_end == std::string::npos)
            line_end = smaps.size();
        std::string line = smaps.substr(line_start, line_end - line_start);
        line_start = line_end + 1;
        bool mapping_header = !line.empty() && isxdigit(static_cast<unsigned char>(line[0])) &&
                              line.find('-') != std::string::npos &&
                              line.find(':') > line.find('-');
        if (mapping_header) {
            size_t slash = line.find_last_of('/');
            std::string file = slash == std::string::npos ? "" : line.substr(slash + 1);
            std::string lower = Lower(file);
            bool module = lower.ends_with(".dll") || lower.ends_with(".exe") ||
                          lower.ends_with(".so") || lower.find(".so.") != std::string::npos;
            current = module ? &modules[lower] : nullptr;
        } else if (current && line.starts_with("Rss:")) {
            current->rss_kb += std::atof(line.c_str() + 4);
        } else if (current && line.starts_with("Anonymous:")) {
            current->anonymous_kb += std::atof(line.c_str() + 10);
        }
    }
    return modules;
}

struct WindowSearch {
    DWORD process_id;
    int count = 0;
};

// Top-level windows of the process and all their children.
int WindowCount(DWORD process_id) {
    WindowSearch search{process_id};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<WindowSearch*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search.process_id)
                return TRUE;
            ++search.count;
            EnumChildWindows(
                window,
                [](HWND, LPARAM param) -> BOOL {
                    ++reinterpret_cast<WindowSearch*>(param)->count;
                    return TRUE;
                },
                param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// GetGuiResources, or nullopt where the platform does not count (Wine's is a stub).
std::optional<double> GuiObjects(HANDLE process, DWORD kind) {
    SetLastError(0);
    DWORD count = GetGuiResources(process, kind);
    if (count == 0 && GetLastError() != 0)
        return std::nullopt;
    return count;
}

// Static controls of the window that hold a bitmap. STM_GETIMAGE is answered by the program's
// own thread, so a picture counts once the program is back at its messages and could paint it.
int PicturesOn(HWND window) {
    int pictures = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        DWORD_PTR bitmap = 0;
        if (_wcsicmp(kind, L"Static") == 0 &&
            SendMessageTimeoutW(child, STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_NORMAL,
                                kVisibleTimeoutMs, &bitmap) &&
            bitmap)
            ++pictures;
    }
    return pictures;
}

struct Program {
    const wchar_t* label;
    const char* description;
    std::wstring executable;
    std::wstring arguments;
    std::wstring file_name;
    std::wstring title;
    int face_pictures; // pictures on the full face; 0: the face is full once the window shows
};

enum Figure {
    kStart,
    kFullFace,
    kIdleCpu,
    kRss,
    kPrivate,
    kPrivateGrowth,
    kGdi,
    kUser,
    kWindows,
    kFigureCount
};

constexpr const char* kFigureNames[kFigureCount] = {
    "start to visible window (ms)",
    "start to first full face (ms; plain floor: visible)",
    "CPU over the idle time (ms)",
    "resident memory VmRSS (kB)",
    "private memory RssAnon (kB)",
    "RssAnon growth while idle (kB)",
    "GDI objects",
    "USER objects",
    "windows (top-level and child)",
};

struct Sample {
    std::optional<double> figures[kFigureCount];
    std::map<std::string, ModuleCost> modules;
    // The local time's minute changed during the idle time: the clock and the face floor drew a
    // new digit (and decoded it, the first time their run showed it); the plain floor draws none.
    bool minute_changed = false;
};

int MinuteOfDay() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 60 + now.wMinute;
}

std::optional<Sample> Measure(const Program& program, const std::wstring& runs, int round,
                              DWORD idle_ms) {
    std::wstring folder = runs + L"\\" + program.label + L"-" + std::to_wstring(round);
    RemoveFolder(folder); // a fresh folder: no settings file from a run before
    CreateDirectoryW(runs.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring path = folder + L"\\" + program.file_name;
    if (!CopyFileW(program.executable.c_str(), path.c_str(), FALSE)) {
        std::fwprintf(stderr, L"footprint: cannot copy %ls\n", program.executable.c_str());
        return std::nullopt;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + path + L"\" " + program.arguments;
    LARGE_INTEGER begin, shown, full;
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
        std::fwprintf(stderr, L"footprint: cannot start %ls\n", path.c_str());
        return std::nullopt;
    }
    kit::UniqueKernelHandle process(started.hProcess);
    kit::UniqueKernelHandle thread(started.hThread);

    HWND window = nullptr;
    for (DWORD waited = 0; !window && waited < kVisibleTimeoutMs; ++waited) {
        window = testing_support::FindProcessWindow(started.dwProcessId, program.title);
        if (!window)
            Sleep(1);
    }
    QueryPerformanceCounter(&shown);
    full = shown;
    if (window && program.face_pictures > 0) {
        ULONGLONG deadline = GetTickCount64() + kVisibleTimeoutMs;
        bool face_full = false;
        while (!face_full && GetTickCount64() < deadline) {
            face_full = PicturesOn(window) >= program.face_pictures;
            if (!face_full)
                Sleep(1);
        }
        QueryPerformanceCounter(&full);
        if (!face_full)
            window = nullptr;
    }
    std::optional<std::wstring> proc = LinuxProcessOf(path);
    if (!window || !proc) {
        std::fwprintf(stderr, L"footprint: %ls showed no window or no full face\n", program.label);
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), kExitTimeoutMs);
        RemoveFolder(folder);
        return std::nullopt;
    }

    Sample sample;
    sample.figures[kStart] = 1000 * Seconds(begin, shown);
    sample.figures[kFullFace] = 1000 * Seconds(begin, full);
    Sleep(kSettleMs);
    double cpu_before = CpuNanoseconds(*proc);
    double private_before = StatusKb(*proc, "RssAnon");
    int minute_before = MinuteOfDay();
    Sleep(idle_ms);
    sample.figures[kIdleCpu] = (CpuNanoseconds(*proc) - cpu_before) / 1e6;
    sample.minute_changed = MinuteOfDay() != minute_before;
    sample.figures[kRss] = StatusKb(*proc, "VmRSS");
    sample.figures[kPrivate] = StatusKb(*proc, "RssAnon");
    sample.figures[kPrivateGrowth] = *sample.figures[kPrivate] - private_before;
    sample.figures[kGdi] = GuiObjects(process.get(), GR_GDIOBJECTS);
    sample.figures[kUser] = GuiObjects(process.get(), GR_USEROBJECTS);
    sample.figures[kWindows] = WindowCount(started.dwProcessId);
    sample.modules = Modules(*proc);
    sample.modules.erase(Lower(std::string(program.file_name.begin(), program.file_name.end())));

    // A close request: the clock writes its settings and removes its icon, as the floor does.
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), kExitTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        WaitForSingleObject(process.get(), kExitTimeoutMs);
    }
    RemoveFolder(folder);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One figure of the programs' samples, where it was measured.
std::vector<double> Values(const std::vector<Sample>& samples, int figure) {
    std::vector<double> values;
    for (const Sample& sample : samples)
        if (sample.figures[figure])
            values.push_back(*sample.figures[figure]);
    return values;
}

// The clock's figure over the floor's, round by round.
std::vector<double> Ratios(const std::vector<Sample>& clock, const std::vector<Sample>& floor,
                           int figure) {
    std::vector<double> ratios;
    for (size_t round = 0; round < clock.size(); ++round) {
        const auto& c = clock[round].figures[figure];
        const auto& f = floor[round].figures[figure];
        if (c && f && *f != 0)
            ratios.push_back(*c / *f);
    }
    return ratios;
}

void PrintMedian(const std::vector<double>& values) {
    if (values.empty())
        std::printf(" n/a |");
    else
        std::printf(" %.1f |", Median(values));
}

void PrintRatio(const std::vector<double>& ratios) {
    if (ratios.empty())
        std::printf(" n/a |");
    else
        std::printf(" %.2f (%.2f - %.2f) |", Median(ratios),
                    *std::min_element(ratios.begin(), ratios.end()),
                    *std::max_element(ratios.begin(), ratios.end()));
}

void Report(const std::vector<Sample>& clock, const std::vector<Sample>& face_floor,
            const std::vector<Sample>& plain_floor, int idle_seconds) {
    std::printf("\n%zu rounds, idle %d s; programs as medians, ratios as the median of the "
                "rounds' ratios (range)\n\n",
                clock.size(), idle_seconds);
    std::printf("| figure | clock | face floor | plain floor | clock / face floor | "
                "clock / plain floor |\n|---|---|---|---|---|---|\n");
    for (int figure = 0; figure < kFigureCount; ++figure) {
        std::printf("| %s |", kFigureNames[figure]);
        for (const auto* samples : {&clock, &face_floor, &plain_floor})
            PrintMedian(Values(*samples, figure));
        PrintRatio(Ratios(clock, face_floor, figure));
        PrintRatio(Ratios(clock, plain_floor, figure));
        std::printf("\n");
    }

    // Idle CPU of each program's runs without and with a change of the minute, apart: what a
    // second costs alone, and with a digit drawn.
    for (bool minute_changed : {false, true}) {
        std::printf("| CPU over the idle time, the runs %s a minute change (ms) |",
                    minute_changed ? "with" : "without");
        std::optional<double> medians[3];
        int program = 0;
        for (const auto* samples : {&clock, &face_floor, &plain_floor}) {
            std::vector<double> values;
            for (const Sample& sample : *samples)
                if (sample.minute_changed == minute_changed && sample.figures[kIdleCpu])
                    values.push_back(*sample.figures[kIdleCpu]);
            if (values.empty()) {
                std::printf(" n/a |");
            } else {
                medians[program] = Median(values);
                std::printf(" %.1f (%zu %s) |", *medians[program], values.size(),
                            values.size() == 1 ? "run" : "runs");
            }
            ++program;
        }
        for (const auto& floor : {medians[1], medians[2]})
            if (medians[0] && floor && *floor != 0)
                std::printf(" %.2f (of the medians) |", *medians[0] / *floor);
            else
                std::printf(" n/a |");
        std::printf("\n");
    }

    // Modules of the last round that the face floor does not map, with what each costs.
    std::printf(
        "\nmodules the clock maps beyond the face floor's (last round): resident / private kB\n");
    double rss = 0, anonymous = 0;
    for (const auto& [name, cost] : clock.back().modules)
        if (!face_floor.back().modules.contains(name)) {
            std::printf("  %-24s %8.0f %8.0f\n", name.c_str(), cost.rss_kb, cost.anonymous_kb);
            rss += cost.rss_kb;
            anonymous += cost.anonymous_kb;
        }
    std::printf("  %-24s %8.0f %8.0f\n", "together", rss, anonymous);
}

int NumberOption(int argc, wchar_t** argv, const wchar_t* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (wcscmp(argv[i], name) == 0)
            return _wtoi(argv[i + 1]);
    return fallback;
}

std::wstring TextOption(int argc, wchar_t** argv, const wchar_t* name, std::wstring fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (wcscmp(argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    int rounds = std::max(1, NumberOption(argc, argv, L"--rounds", 3));
    int idle_seconds = std::max(1, NumberOption(argc, argv, L"--idle-seconds", 30));
    std::wstring runs = WindowsPath(FOOTPRINT_RUNS_DIR);
    Program programs[] = {
        {L"clock", "clock", TextOption(argc, argv, L"--clock", WindowsPath(VINTREL_EXE)), L"",
         L"Vintrel.exe", L"Vintrel-OZ", 5},
        {L"floor", "face floor", WindowsPath(FLOOR_EXE), L"", L"footprint_floor.exe",
         L"Footprint floor", 5},
        {L"plain", "plain floor", WindowsPath(FLOOR_EXE), L"--plain", L"footprint_floor.exe",
         L"Footprint floor", 0},
    };
    constexpr int kProgramCount = std::size(programs);

    // A fresh Wine session's first program pays for the session's own start (its first window,
    // the notification area): a plain floor run first, unmeasured, takes that from round 1.
    if (!Measure(programs[2], runs, 0, kWarmUpIdleMs))
        return 1;

    std::vector<Sample> samples[kProgramCount];
    for (int round = 1; round <= rounds; ++round) {
        // The order turns each round, so no program always runs on a machine another warmed up.
        for (int turn = 0; turn < kProgramCount; ++turn) {
            int program = (round - 1 + turn) % kProgramCount;
            std::optional<Sample> sample =
                Measure(programs[program], runs, round, idle_seconds * 1000);
            if (!sample)
                return 1;
            samples[program].push_back(*sample);
        }
        std::printf("round %d of %d: idle CPU (ms)", round, rounds);
        for (int program = 0; program < kProgramCount; ++program)
            std::printf("%s %s %.1f%s", program == 0 ? "" : ",", programs[program].description,
                        *samples[program].back().figures[kIdleCpu],
                        samples[program].back().minute_changed ? " (a minute changed)" : "");
        std::printf("\n");
        std::fflush(stdout);
    }
    Report(samples[0], samples[1], samples[2], idle_seconds);
    return 0;
}
