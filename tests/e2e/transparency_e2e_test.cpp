// The transparency dialog of the real Vintrel.exe, opened from the tray menu and worked with
// the keyboard and the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

std::wstring Folder() {
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return FreshFolder(std::wstring(name.begin(), name.end()));
}

std::wstring LabelOf(HWND dialog) {
    wchar_t text[32] = {};
    GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 32);
    return text;
}

TEST(TransparencyDialog, FromTheTrayStepsWithTheArrowKeysAndOkAppliesTheOpacity) {
    ProgramUnderTest clock(InstallCopy(WindowsPath(VINTREL_EXE), Folder()));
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
        const std::string label = test.refused_autostart ? "Warning" : "Colour";
        ProgramUnderTest clock(InstallCopy(WindowsPath(VINTREL_EXE),
                                           FreshFolder(L"TransparencyDialog.KeysAfterTray." +
                                                       std::wstring(label.begin(), label.end()))));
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

} // namespace
} // namespace e2e
