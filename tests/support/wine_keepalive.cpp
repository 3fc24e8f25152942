// Keeps the Wine server of a test run alive and takes the first-window stall of a fresh
// server on itself: shows one throw-away window, reports readiness, then idles until killed.
#include "kit/files.h"

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    HWND window = CreateWindowExW(0, L"STATIC", L"wine keep-alive", WS_POPUP | WS_VISIBLE, 0, 0, 1,
                                  1, nullptr, nullptr, nullptr, nullptr);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    DestroyWindow(window);
    if (argc > 1)
        kit::WriteWholeFile(argv[1], ""); // an empty file: ready
    for (;;)
        Sleep(INFINITE);
}
