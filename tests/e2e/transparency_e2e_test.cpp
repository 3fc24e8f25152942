// The transparency dialog of the real Vintrel.exe, opened from the tray menu and worked with
// the keyboard and the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(TransparencyDialog, FromTheTrayStepsWithTheArrowKeysAndOkAppliesTheOpacity) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    HWND dialog =
        OpenDialogFromTray(window, clock.process_id(), kTransparencyFromBottom, L"WinTra");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TransparencyLevelText(dialog), L"00%");
    EXPECT_FALSE(IsWindowEnabled(window)) << "the clock is disabled meanwhile";

    ASSERT_TRUE(WaitForForeground(dialog));
    for (int i = 0; i < 3; ++i)
        PressKey(VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return TransparencyLevelText(dialog) == L"30%"; }))
        << "label reads " << testing::PrintToString(TransparencyLevelText(dialog));

    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTransparencyFromBottom))
        << "the tray works meanwhile";
    ASSERT_TRUE(WaitUntilHandled(window));
    EXPECT_EQ(FindProcessKitWindows(clock.process_id(), L"WinTra"), std::vector<HWND>{dialog})
        << "opened once only";
    EXPECT_EQ(TransparencyLevelText(dialog), L"30%");

    RECT rect{};
    GetWindowRect(dialog, &rect);
    if (const char* folder = getenv("VINTREL_SCREENSHOTS")) { // tools/make-screenshots
        RECT area{rect.left - 10, rect.top - 8, rect.right + 10, rect.bottom + 8};
        testing_support::SaveScreen((WindowsPath(folder) + L"\\transparency.bmp").c_str(), area);
    }
    ClickAt({rect.left + 90 + 12, rect.top + 5 + 11}); // "Ok"
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "Ok did not close it";
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(WaitUntil([&] {
        return GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && alpha == 160;
    })) << "opacity "
        << int(alpha);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_TRUE(IsWindowEnabled(window));
}

// A tray command chosen while the dialog is open hands the activation to the clock, which the
// dialog has disabled, and so does the closing of a warning of the clock's: the dialog takes the
// keys again without a click.
TEST(TransparencyDialog, TakesTheKeysAgainAfterATrayCommandWithoutAClick) {
    struct Case {
        const char* label;
        bool refused_autostart; // else a colour is chosen
    };
    const Case cases[] = {{"a colour chosen", false},
                          {"the refused autostart's warning closed with Enter", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        ProgramUnderTest clock(
            FreshProgramFolder({.suffix = test.refused_autostart ? L"Warning" : L"Colour"}).exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        HWND dialog =
            OpenDialogFromTray(window, clock.process_id(), kTransparencyFromBottom, L"WinTra");
        ASSERT_TRUE(dialog);
        EXPECT_EQ(TransparencyLevelText(dialog), L"00%");

        if (test.refused_autostart) {
            testing_support::StartupPlace refusal;
            ASSERT_TRUE(refusal.Refuse()) << "set-up: the refusal";
            HWND box = RefusedAutostartWarning(window, clock.process_id());
            ASSERT_TRUE(box);
            EXPECT_EQ(GetWindow(box, GW_OWNER), window) << "set-up: the clock's warning";
            ASSERT_TRUE(WaitForForeground(box));
            PressKey(VK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "Enter left the warning";
        } else {
            ASSERT_TRUE(ChooseTrayItemFromTop(window, kGreenFromTop));
        }
        ASSERT_TRUE(WaitForForeground(dialog));
        PressKey(VK_UP);
        EXPECT_TRUE(WaitUntil([&] { return TransparencyLevelText(dialog) == L"10%"; }))
            << "label reads " << testing::PrintToString(TransparencyLevelText(dialog));
        EXPECT_FALSE(IsWindowEnabled(window)) << "the clock waits behind the dialog";
    }
}

// A tray command's warning is the newest of what is open: a tray menu opened while it is up, and
// left with Esc or with a colour chosen, leaves the keys with it, whether the transparency dialog
// is open beneath it or nothing is. Enter closes it, and the dialog has the keys again. A second
// warning given from a later menu meanwhile (the system time refused; the autostart item itself
// does nothing while its warning is up) is newer still and takes Enter first.
TEST(TrayWarning, KeepsTheKeysThroughALaterTrayMenu) {
    enum class Then { Escape, Colour, SecondWarning };
    struct Case {
        const char* label;
        bool dialog_open;
        Then then;
    };
    const Case cases[] = {
        {"nothing open, the menu left with Esc", false, Then::Escape},
        {"nothing open, a colour chosen", false, Then::Colour},
        {"nothing open, a second warning", false, Then::SecondWarning},
        {"the dialog open, the menu left with Esc", true, Then::Escape},
        {"the dialog open, a colour chosen", true, Then::Colour},
        {"the dialog open, a second warning", true, Then::SecondWarning},
    };
    testing_support::StartupPlace refusal;
    ASSERT_TRUE(refusal.Refuse()) << "set-up: the refusal";
    int run = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        ProgramUnderTest clock(FreshProgramFolder({.suffix = std::to_wstring(++run)}).exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        HWND dialog = nullptr;
        if (test.dialog_open) {
            dialog =
                OpenDialogFromTray(window, clock.process_id(), kTransparencyFromBottom, L"WinTra");
            ASSERT_TRUE(dialog);
            EXPECT_EQ(TransparencyLevelText(dialog), L"00%");
        }
        HWND first = RefusedAutostartWarning(window, clock.process_id());
        ASSERT_TRUE(first);

        switch (test.then) {
        case Then::Escape:
            ASSERT_TRUE(PopUpTrayMenu(window));
            PressKey(VK_ESCAPE);
            ASSERT_TRUE(WaitUntil([] { return !ShownPopupMenu(); })) << "Esc left the menu up";
            break;
        case Then::Colour:
            ASSERT_TRUE(ChooseTrayItemFromTop(window, kGreenFromTop));
            break;
        case Then::SecondWarning: {
            HWND second = RefuseSystemTime(window, clock.process_id());
            ASSERT_TRUE(second);
            ASSERT_TRUE(WaitForForeground(second));
            PressKey(VK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(second); }))
                << "Enter left the second warning";
            EXPECT_TRUE(IsWindowVisible(first)) << "Enter closed the older warning first";
            break;
        }
        }
        ASSERT_TRUE(WaitForForeground(first));
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); })) << "Enter left the warning";
        if (test.dialog_open) {
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
            ASSERT_TRUE(WaitForForeground(dialog));
            PressKey(VK_UP);
            EXPECT_TRUE(WaitUntil([&] { return TransparencyLevelText(dialog) == L"10%"; }))
                << "label reads " << testing::PrintToString(TransparencyLevelText(dialog));
        } else {
            EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }))
                << "the clock takes input again";
        }
    }
}

} // namespace
} // namespace e2e
