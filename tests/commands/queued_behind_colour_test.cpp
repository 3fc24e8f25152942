// A tray press or a dialog's tray item queued when a colour command starts, on the real clock:
// the command's message pass takes them, yet the menu or the dialog shows only once the face
// stands again, and the clock ticks while it is open.
#include "app/background.h"
#include "app/clock_window.h"
#include "app/tick.h"
#include "commands/transparency_dialog.h"
#include "kit/image.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/notify_icon.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/loop_script.h"
#include "tests/support/modal_window_open.h"
#include "tests/support/shown_popup_menu.h"

namespace vintrel {
namespace {

using QueuedBehindColourTest = ClockFixture;

TEST_F(QueuedBehindColourTest, AMenuOrADialogOpensOnlyOnTheTickingNewFace) {
    // Static so that the capture-free lambda below can count into it.
    static int ticks = 0;
    kit::SetLocalTimeSource([] {
        ++ticks;
        return now;
    });
    struct Case {
        const char* label;
        void (*queue)();
        bool (*open)();
        void (*close)();
    } cases[] = {
        {"tray menu", [] { PostMessageW(app.hwin, kit::kTrayCallbackMessage, 0, WM_RBUTTONDOWN); },
         [] { return testing_support::ShownPopupMenu() != nullptr; },
         [] { EndMenu(); }},
        {"transparency dialog",
         [] {
             // Posted as the menu would post it, with the command id looked up by name.
             PostMessageW(app.hwin, WM_COMMAND, kit::ControlNamed(kWinMain, L"mTraClock").id, 0);
         },
         [] { return testing_support::ModalWindowOpen(kWinTra); },
         [] { kit::ReleaseWindow(kWinTra); }},
    };
    // Shown so the face is drawn and its digit pictures can be compared.
    ShowWindow(app.hwin, SW_SHOWNOACTIVATE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DrawClock();
        // The four digit pictures drawn by DrawClock before the command starts.
        std::wstring held[4];
        for (int i = 0; i < 4; ++i)
            held[i] = kit::Picture(kWinMain, kDigitImages[i]);
        std::wstring shown[4];
        bool colour_command_done = false;
        bool ticked = false;
        int ticks_when_open = 0;
        ULONGLONG opened_at = 0;
        const UINT_PTR done = kit::NewLoopToken();
        testing_support::LoopScript script({
            {"open", c.open,
             [&] {
                 colour_command_done = app.iclr == 3 && !app.ltra;
                 for (int i = 0; i < 4; ++i)
                     shown[i] = kit::Picture(kWinMain, kDigitImages[i]);
                 ticks_when_open = ticks;
                 opened_at = GetTickCount64();
             }},
            {"a tick or 2.5 s",
             [&] { return ticks > ticks_when_open || GetTickCount64() - opened_at > 2500; },
             [&] {
                 ticked = ticks > ticks_when_open;
                 c.close();
                 kit::EndMessageLoop(done);
             }},
        });
        app.ltra = true;
        // Queued before ChangeFon runs, so the message is already waiting when the colour
        // command's message pass starts.
        c.queue();
        ChangeFon(3);
        kit::RunMessageLoop(done);
        EXPECT_TRUE(colour_command_done) << "opened inside the colour command";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i], held[i]) << "digit " << i + 1 << " while open";
        EXPECT_TRUE(ticked) << "no tick while open";
        // Ticks while the window was open must not have set off any alarm.
        EXPECT_EQ(alarms, 0);
    }
}

} // namespace
} // namespace vintrel
