// A small program of ours whose timer handler names a control its window does not hold: the
// kit's fatal error goes through the error handler like every run-time error.
#include "kit/error_handler.h"
#include "kit/image.h"
#include "kit/main_window.h"
#include "kit/timer.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    kit::Guarded([] {
        kit::DefineMainWindow({.name = L"WinDemo",
                               .title = L"Fatal demo",
                               .left = 100,
                               .top = 100,
                               .width = 120,
                               .height = 40});
        kit::DefineTimer({.name = L"tmrDemo", .interval = 300, .action = [] {
                              kit::SetPicture(L"WinDemo", L"Image_X", L"DEF");
                          }});
        kit::EndWindow();
        kit::ActivateMainWindow(L"WinDemo");
    });
    return 0;
}
