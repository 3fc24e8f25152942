// Cost of one clock tick against a baseline of one local-time read plus one visibility change,
// measured in the same run. Prints ratios; asserts nothing.
#include "app/clock_window.h"
#include "app/state.h"
#include "app/tick.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "program/startup.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>

namespace {

// The fake local time handed out by FakeNow; SetClock rewrites it between ticks so each timed loop
// decides which digits DrawClock sees change.
SYSTEMTIME g_now{};

SYSTEMTIME FakeNow() {
    return g_now;
}

// Only the date, hour, minute and second are set; the fixed date keeps every run on one day, and
// the other fields stay zero from the initialiser.
void SetClock(int hour, int minute, int second) {
    g_now.wYear = 2020;
    g_now.wMonth = 3;
    g_now.wDay = 5;
    g_now.wHour = static_cast<WORD>(hour);
    g_now.wMinute = static_cast<WORD>(minute);
    g_now.wSecond = static_cast<WORD>(second);
}

// Reads the performance counter once before and once after the whole loop, so the loop's own cost
// is included; e.g. a difference of 4,000,000 counts at 10,000,000 per second over 2000 runs gives
// 1e9 × 0.4 / 2000 = 200000 ns per call.
double NanosecondsPerRun(int runs, const std::function<void(int)>& run) {
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < runs; ++i)
        run(i);
    QueryPerformanceCounter(&stop);
    return 1e9 * static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart / runs;
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // A no-op beep sink, so any beep the clock gives during the runs makes no sound.
    kit::SetBeepSink([](UINT) {});
    SetClock(10, 14, 0);
    kit::SetLocalTimeSource(FakeNow);
    // The clock is built and drawn once at 10:14:00 before any timing, so the first timed tick
    // finds a face already showing.
    vintrel::BuildClock();
    vintrel::DrawClock();
    HWND separator = kit::ControlNamed(vintrel::kWinMain, vintrel::kSeparatorImage).hwnd;
    const int runs = 2000;

    // The baseline reads the real local time, so the fake source is removed for it and put back
    // after.
    kit::SetLocalTimeSource(nullptr);
    double baseline = NanosecondsPerRun(runs, [&](int i) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        // Alternating show and hide makes every call a real change of visibility.
        ShowWindow(separator, i % 2 ? SW_SHOW : SW_HIDE);
    });
    kit::SetLocalTimeSource(FakeNow);

    // The time stays at 10:14:00, so no digit changes from tick to tick.
    double no_change = NanosecondsPerRun(runs, [](int) { vintrel::DrawClock(); });
    double minute_change = NanosecondsPerRun(runs, [](int i) {
        // Alternating 10:14 and 10:15 changes only the last minute digit on each run.
        SetClock(10, 14 + i % 2, 0);
        vintrel::DrawClock();
    });
    // 09:59 against 10:00 changes all four digits on every run.
    double all_digits = NanosecondsPerRun(runs, [](int i) {
        if (i % 2)
            SetClock(9, 59, 0);
        else
            SetClock(10, 0, 0);
        vintrel::DrawClock();
    });

    std::printf("baseline (GetLocalTime + ShowWindow): %.0f ns\n", baseline);
    std::printf("tick, no digit change:   %.0f ns  ratio %.2f\n", no_change, no_change / baseline);
    std::printf("tick, minute change:     %.0f ns  ratio %.2f\n", minute_change,
                minute_change / baseline);
    std::printf("tick, all four digits:   %.0f ns  ratio %.2f\n", all_digits,
                all_digits / baseline);
    // The windows made by BuildClock are destroyed before the process ends.
    kit::DestroyAllWindows();
    return 0;
}
