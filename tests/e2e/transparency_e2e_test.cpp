// The transparency dialog of the real Vintrel.exe, opened from the tray menu and worked with
// the keyboard and the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"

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
    HWND window = clock.WaitForWindow(kProgramTitle);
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

} // namespace
} // namespace e2e
