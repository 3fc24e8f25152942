// Vintrel-OZ: a desktop clock.
#include "kit/error_handler.h"
#include "kit/instance.h"
#include "program/startup.h"

#include <windows.h>

#include <commctrl.h>

// Registers the common controls, prepares the kit instance and runs vintrel::Main through
// kit::Guarded.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The size field comes first; the flags choose the control families, among them dates and
    // up-down controls, whose window classes get registered before any window is built.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                        ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    kit::InitInstance();
    kit::Guarded(vintrel::Main);
    return 0;
}
