// A small program of ours whose handler names a control its window does not hold: the kit's
// fatal error goes through the error handler like every run-time error. Its timer's handler
// raises the error; a copy whose file name begins with "EndSession" raises it in its session-end
// handler instead (the tests start it without arguments), and has a second, hidden window whose
// session-end handler then writes "SessionEnd.txt" beside the program and raises an error of its
// own.
#include "kit/error_handler.h"
#include "kit/files.h"
#include "kit/image.h"
#include "kit/main_window.h"
#include "kit/seams.h"
#include "kit/timer.h"

#include <windows.h>

namespace {

void NameAControlNotDefined() {
    kit::SetPicture(L"WinDemo", L"Image_X", L"DEF");
}

bool RaisesAtTheSessionEnd() {
    const std::wstring path = kit::ProgramPath();
    return path.compare(path.find_last_of(L'\\') + 1, 10, L"EndSession") == 0;
}

void WriteSessionEndMarkThenFail() {
    const std::wstring path = kit::ProgramPath();
    kit::WriteWholeFile(path.substr(0, path.find_last_of(L'\\') + 1) + L"SessionEnd.txt", "ended");
    kit::SetPicture(L"WinLater", L"Image_Y", L"DEF");
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    kit::Guarded([] {
        const bool at_session_end = RaisesAtTheSessionEnd();
        kit::DefineMainWindow({.name = L"WinDemo",
                               .title = L"Fatal demo",
                               .left = 100,
                               .top = 100,
                               .width = 120,
                               .height = 40,
                               .on_end_session = at_session_end
                                                     ? kit::Handler(NameAControlNotDefined)
                                                     : kit::Handler()});
        if (!at_session_end)
            kit::DefineTimer(
                {.name = L"tmrDemo", .interval = 300, .action = NameAControlNotDefined});
        kit::EndWindow();
        if (at_session_end) {
            kit::DefineMainWindow({.name = L"WinLater",
                                   .title = L"Fatal demo, later window",
                                   .width = 120,
                                   .height = 40,
                                   .on_end_session = WriteSessionEndMarkThenFail});
            kit::EndWindow();
        }
        kit::ActivateMainWindow(L"WinDemo");
    });
    return 0;
}
