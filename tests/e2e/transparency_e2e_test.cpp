// The transparency dialog of the real Vintrel.exe, opened from the tray menu and worked with
// the keyboard and the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

std::wstring LabelOf(HWND dialog) {
    wchar_t text[32] = {};
    GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 32);
    return text;
}

TEST(TransparencyDialog, FromTheTrayStepsWithTheArrowKeysAndOkAppliesTheOpacity) {
    ProgramUnderTest clock(FreshProgramFolder().exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTransparencyFromBottom));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        auto found = FindProcessKitWindows(clock.process_id(), L"WinTra");
        dialog = found.empty() ? nullptr : found[0];
        return dialog != nullptr;
    })) << "no transparency dialog";
    EXPECT_EQ(LabelOf(dialog), L"00%");
    EXPECT_FALSE(IsWindowEnabled(window)) << "the clock is disabled meanwhile";

    for (int i = 0; i < 3; ++i)
        PressKey(VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return LabelOf(dialog) == L"30%"; }))
        << "label reads " << testing::PrintToString(LabelOf(dialog));

    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTransparencyFromBottom))
        << "the tray works meanwhile";
    Sleep(500);
    EXPECT_EQ(FindProcessKitWindows(clock.process_id(), L"WinTra"), std::vector<HWND>{dialog})
        << "opened once only";
    EXPECT_EQ(LabelOf(dialog), L"30%");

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

// The folder that stands in the shortcut's place, removed however the test ends.
struct RemovedAtEnd {
    explicit RemovedAtEnd(std::wstring folder) : folder(std::move(folder)) {}
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;
    ~RemovedAtEnd() { RemoveDirectoryW(folder.c_str()); }
    std::wstring folder;
};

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
    const std::wstring shortcut = testing_support::StartupShortcut();
    ASSERT_FALSE(shortcut.empty());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        ProgramUnderTest clock(
            FreshProgramFolder({.suffix = test.refused_autostart ? L"Warning" : L"Colour"}).exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTransparencyFromBottom));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            return (dialog = FindProcessKitWindow(clock.process_id(), L"WinTra")) != nullptr;
        })) << "no transparency dialog";
        EXPECT_EQ(LabelOf(dialog), L"00%");

        if (test.refused_autostart) {
            ASSERT_TRUE(CreateDirectoryW(shortcut.c_str(), nullptr)) << "set-up: the refusal";
            const RemovedAtEnd refusal(shortcut);
            ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
            HWND box = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                return (box = testing_support::FindProcessBox(clock.process_id(), kProgramName));
            })) << "no warning";
            EXPECT_EQ(GetWindow(box, GW_OWNER), window) << "set-up: the clock's warning";
            PressKey(VK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "Enter left the warning";
        } else {
            ASSERT_TRUE(ChooseTrayItemFromTop(window, kGreenFromTop));
        }
        PressKey(VK_UP);
        EXPECT_TRUE(WaitUntil([&] { return LabelOf(dialog) == L"10%"; }))
            << "label reads " << testing::PrintToString(LabelOf(dialog));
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
    const std::wstring shortcut = testing_support::StartupShortcut();
    ASSERT_FALSE(shortcut.empty());
    ASSERT_TRUE(CreateDirectoryW(shortcut.c_str(), nullptr)) << "set-up: the refusal";
    const RemovedAtEnd refusal(shortcut);
    int run = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        ProgramUnderTest clock(FreshProgramFolder({.suffix = std::to_wstring(++run)}).exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        HWND dialog = nullptr;
        if (test.dialog_open) {
            ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTransparencyFromBottom));
            ASSERT_TRUE(WaitUntil([&] {
                return (dialog = FindProcessKitWindow(clock.process_id(), L"WinTra")) != nullptr;
            })) << "no transparency dialog";
            EXPECT_EQ(LabelOf(dialog), L"00%");
        }
        auto warnings = [&] {
            return testing_support::FindProcessWindowsOfClass(clock.process_id(), L"#32770",
                                                              kProgramName);
        };
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
        HWND first = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            const auto up = warnings();
            first = up.size() == 1 ? up[0] : nullptr;
            return first != nullptr;
        })) << "no warning";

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
            ASSERT_TRUE(ChooseTrayItemFromBottom(window, kSetTimeFromBottom));
            HWND time_dialog = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                return (time_dialog = FindProcessKitWindow(clock.process_id(), L"WinTime"));
            })) << "no system-time dialog";
            // Wine takes a time within half a second of its own clock as set already.
            Sleep(1500);
            ClickAt(Middle(FindWindowExW(time_dialog, nullptr, L"Button", nullptr))); // Ok
            HWND second = nullptr;
            ASSERT_TRUE(WaitUntil([&] {
                for (HWND up : warnings())
                    if (up != first)
                        second = up;
                return second != nullptr;
            })) << "no second warning";
            PressKey(VK_RETURN);
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(second); }))
                << "Enter left the second warning";
            EXPECT_TRUE(IsWindowVisible(first)) << "Enter closed the older warning first";
            break;
        }
        }
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); })) << "Enter left the warning";
        if (test.dialog_open) {
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays open";
            PressKey(VK_UP);
            EXPECT_TRUE(WaitUntil([&] { return LabelOf(dialog) == L"10%"; }))
                << "label reads " << testing::PrintToString(LabelOf(dialog));
        } else {
            EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }))
                << "the clock takes input again";
        }
    }
}

} // namespace
} // namespace e2e
