// The transparency dialog of the real Vintrel.exe, opened from the tray menu and worked with
// the keyboard and the mouse.
#include "tests/e2e/program_under_test.h"
#include "tests/support/bitmap_pixels.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr UINT kTrayCallback = WM_USER + 1043;
constexpr int kTransparencyFromBottom = 9; // items counted upwards from "Завершить работу"

std::wstring Folder() {
    auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return FreshFolder(std::wstring(name.begin(), name.end()));
}

void Key(WORD key) {
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
}

void ClickAt(int x, int y) {
    SetCursorPos(x, y);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

bool MenuOpen() {
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
}

bool ChooseTrayItem(HWND clock, int from_bottom) {
    PostMessageW(clock, kTrayCallback, 0, WM_RBUTTONDOWN);
    if (!WaitUntil(MenuOpen))
        return false;
    for (int i = 0; i < from_bottom; ++i)
        Key(VK_UP);
    Key(VK_RETURN);
    return WaitUntil([] { return !MenuOpen(); });
}

// The process's visible windows of the kit class of that window name.
std::vector<HWND> KitWindows(DWORD process_id, const std::wstring& name) {
    struct Search {
        DWORD process_id;
        std::wstring class_name;
        std::vector<HWND> found;
    } search{process_id, L"KitWindow_" + name, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t class_name[64] = {};
            GetClassNameW(window, class_name, 64);
            if (owner == search.process_id && IsWindowVisible(window) &&
                search.class_name == class_name)
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring LabelOf(HWND dialog) {
    wchar_t text[32] = {};
    GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 32);
    return text;
}

TEST(TransparencyDialog, FromTheTrayStepsWithTheArrowKeysAndOkAppliesTheOpacity) {
    ProgramUnderTest clock(InstallCopy(WindowsPath(VINTREL_EXE), Folder()));
    HWND window = clock.WaitForWindow(L"Vintrel-OZ");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ChooseTrayItem(window, kTransparencyFromBottom));
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        auto found = KitWindows(clock.process_id(), L"WinTra");
        dialog = found.empty() ? nullptr : found[0];
        return dialog != nullptr;
    })) << "no transparency dialog";
    EXPECT_EQ(LabelOf(dialog), L"00%");
    EXPECT_FALSE(IsWindowEnabled(window)) << "the clock is disabled meanwhile";

    for (int i = 0; i < 3; ++i)
        Key(VK_UP);
    EXPECT_TRUE(WaitUntil([&] { return LabelOf(dialog) == L"30%"; }))
        << "label reads " << testing::PrintToString(LabelOf(dialog));

    ASSERT_TRUE(ChooseTrayItem(window, kTransparencyFromBottom)) << "the tray works meanwhile";
    Sleep(500);
    EXPECT_EQ(KitWindows(clock.process_id(), L"WinTra"), std::vector<HWND>{dialog})
        << "opened once only";
    EXPECT_EQ(LabelOf(dialog), L"30%");

    RECT rect{};
    GetWindowRect(dialog, &rect);
    if (const char* folder = getenv("VINTREL_SCREENSHOTS")) { // tools/make-screenshots
        RECT area{rect.left - 10, rect.top - 8, rect.right + 10, rect.bottom + 8};
        testing_support::SaveScreen((WindowsPath(folder) + L"\\transparency.bmp").c_str(), area);
    }
    ClickAt(rect.left + 90 + 12, rect.top + 5 + 11); // "Ok"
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
