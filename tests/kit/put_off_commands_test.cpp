// Commands put off while a window's face is being rebuilt: none runs during the rebuild, however
// many messages it dispatches; afterwards they run in order, each from a message of its own and
// only once the one before has opened its window or returned, in the event context they were
// put off in.
#include "kit/main_window.h"
#include "kit/message_loop.h"
#include "kit/modal_window.h"
#include "kit/put_off_commands.h"
#include "kit/window.h"
#include "tests/kit/test_window_fixture.h"
#include "tests/support/loop_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit {
namespace {

using FaceRebuildTest = TestWindowFixture;

// Lets the timers due meanwhile run, as a command that dispatches messages before it opens its
// window does.
void PumpMessages() {
    for (int i = 0; i < 5; ++i) {
        Sleep(20);
        DoEvents();
    }
}

TEST_F(FaceRebuildTest, PutOffCommandsRunAfterTheRebuildInOrderEachFromItsOwnMessage) {
    struct Case {
        const char* label;
        bool first_opens_a_window;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the first opens a window",
         true,
         {"first, in mItem", "second, inside the window", "first returned"}},
        {"the first opens none", false, {"first, in mItem", "first returned", "second"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        std::vector<std::string> events;
        const UINT_PTR done = NewLoopToken();
        {
            FaceRebuildScope rebuild;
            FaceRebuildScope nested;
            EventScope event(L"WinTest", L"mItem");
            AfterFaceRebuild([&] {
                events.push_back("first, in " + std::string(CurrentEvent().control.begin(),
                                                            CurrentEvent().control.end()));
                PumpMessages(); // the second waits meanwhile
                if (test.first_opens_a_window) {
                    DefineModalWindow(
                        {.name = L"WinDlg", .owner = L"WinTest", .width = 80, .height = 30});
                    EndWindow();
                    ActivateModalWindow(L"WinDlg");
                }
                events.push_back("first returned");
                if (test.first_opens_a_window)
                    EndMessageLoop(done);
            });
            AfterFaceRebuild([&] {
                if (!test.first_opens_a_window) {
                    events.push_back("second");
                    EndMessageLoop(done);
                    return;
                }
                events.push_back(IsWindowDefined(L"WinDlg") ? "second, inside the window"
                                                            : "second, outside");
                if (IsWindowDefined(L"WinDlg"))
                    ReleaseWindow(L"WinDlg");
            });
            PumpMessages();
            EXPECT_TRUE(events.empty()) << "ran during the rebuild: " << events.front();
        }
        EXPECT_FALSE(FaceBeingRebuilt());
        // Were both run from one message, the first would wait for good for the second's release.
        testing_support::LoopScript watchdog(
            {{"second run", [&] { return events.size() >= 3; }, {}}});
        RunMessageLoop(done);
        EXPECT_EQ(events, test.expected);
    }
}

} // namespace
} // namespace kit
