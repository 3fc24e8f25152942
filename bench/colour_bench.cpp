// The colour command run 1,000 times in process: GDI objects, USER objects and private memory
// before and after (none may grow beyond what the platform itself keeps of destroyed controls),
// and the time of one command against one NUMSPAINT with its four pictures, measured in the same
// run. Prints; asserts nothing.
#include "app/background.h"
#include "app/clock_window.h"
#include "app/state.h"
#include "app/tick.h"
#include "bench/gui_objects.h"
#include "kit/image.h"
#include "kit/pictures.h"
#include "kit/seams.h"
#include "kit/tooltip.h"
#include "kit/window.h"
#include "program/startup.h"

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kRuns = 1000;
constexpr int kColourCount = 7;

SYSTEMTIME FakeNow() {
    SYSTEMTIME now{};
    now.wYear = 2020;
    now.wMonth = 3;
    now.wDay = 5;
    now.wHour = 14;
    now.wMinute = 7;
    return now;
}

// The commit charge: the private memory the process holds (under Wine, its anonymous memory).
SIZE_T PrivateMemoryKb() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return 0;
    return counters.PagefileUsage / 1024;
}

struct Footprint {
    DWORD gdi;
    DWORD user;
    SIZE_T private_kb;
    LRESULT tools;
};

Footprint Measure() {
    return {bench::GdiObjects(), bench::UserObjects(), PrivateMemoryKb(),
            SendMessageW(kit::TooltipHandle(vintrel::kWinMain), TTM_GETTOOLCOUNT, 0, 0)};
}

double Seconds(LARGE_INTEGER start, LARGE_INTEGER stop) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(stop.QuadPart - start.QuadPart) / frequency.QuadPart;
}

// One NUMSPAINT with the four digit pictures, timed alone: the release of the old face before
// it is left out.
double NumsPaintSeconds(int n) {
    for (const wchar_t* image : vintrel::kDigitImages)
        kit::ReleaseControl(vintrel::kWinMain, image);
    kit::ReleaseControl(vintrel::kWinMain, vintrel::kSeparatorImage);
    LARGE_INTEGER start, stop;
    QueryPerformanceCounter(&start);
    vintrel::NumsPaint(n);
    for (int i = 0; i < 4; ++i)
        kit::SetPicture(vintrel::kWinMain, vintrel::kDigitImages[i],
                        std::wstring(1, L"1407"[i]) + L"ZEBRA");
    QueryPerformanceCounter(&stop);
    return Seconds(start, stop);
}

// What the platform itself keeps of the five picture controls a colour command makes anew: the
// same number of plain static controls given a bitmap and destroyed, without any kit code.
// (Wine keeps about 48 bytes of each.)
SIZE_T PlatformStaticGrowthKb(HWND parent, int commands) {
    kit::UniqueBitmap bitmap = kit::DrawPicture(L"1ZEBRA", 21, 29, RGB(0, 0, 220));
    const SIZE_T before = PrivateMemoryKb();
    for (int i = 0; i < commands * 5; ++i) {
        HWND control = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, 8,
                                       6, 0, 0, parent, nullptr, nullptr, nullptr);
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap.get()));
        DestroyWindow(control);
    }
    return PrivateMemoryKb() - before;
}

} // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    kit::SetBeepSink([](UINT) {});
    kit::SetLocalTimeSource(FakeNow);
    vintrel::BuildClock();
    ShowWindow(vintrel::app.hwin, SW_SHOWNOACTIVATE);
    vintrel::DrawClock();
    vintrel::ChangeFon(2); // pictures decoded, the window layered: what stays from now on

    Footprint before = Measure();
    LARGE_INTEGER start, stop;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kRuns; ++i)
        vintrel::ChangeFon(1 + i % kColourCount);
    QueryPerformanceCounter(&stop);
    Footprint after = Measure();
    const double colour_command = Seconds(start, stop) / kRuns;

    const SIZE_T platform_growth = PlatformStaticGrowthKb(vintrel::app.hwin, kRuns);

    double nums_paint = 0;
    for (int i = 0; i < kRuns; ++i)
        nums_paint += NumsPaintSeconds(1 + i % kColourCount);
    nums_paint /= kRuns;

    std::printf("%d colour commands     before   after\n", kRuns);
    std::printf("GDI objects            %6lu  %6lu\n", before.gdi, after.gdi);
    std::printf("USER objects           %6lu  %6lu\n", before.user, after.user);
    std::printf("private memory (KiB)   %6zu  %6zu\n", before.private_kb, after.private_kb);
    std::printf("tooltip tools          %6ld  %6ld\n", static_cast<long>(before.tools),
                static_cast<long>(after.tools));
    std::printf("the platform's own growth for %d picture controls made and destroyed: %zu KiB\n",
                kRuns * 5, platform_growth);
    std::printf("NUMSPAINT with four pictures: %.0f us\n", nums_paint * 1e6);
    std::printf("colour command:               %.0f us  ratio %.2f\n", colour_command * 1e6,
                colour_command / nums_paint);
    kit::DestroyAllWindows();
    return 0;
}
