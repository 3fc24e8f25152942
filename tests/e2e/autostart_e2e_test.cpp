// "Автозагрузка" and "Поверх окон" on the real executable: the shortcut in the prefix's Startup
// folder, the ticks of the two items, the clock's topmost state, and the warning when the
// shell's automation object is missing.
#include "tests/e2e/face_on_screen.h"
#include "tests/e2e/program_under_test.h"
#include "tests/e2e/tray_steps.h"
#include "tests/e2e/user_input.h"
#include "tests/support/bitmap_pixels.h"
#include "tests/support/shortcut_reader.h"
#include "tests/support/startup_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace e2e {
namespace {

using testing_support::ReadShortcut;
using testing_support::ShortcutFields;

// Items counted from the top of the menu, as TickedItems gives them.
constexpr int kTopMostItem = TrayItemFromTop(kTopMostFromBottom);
constexpr int kStartUpItem = TrayItemFromTop(kStartUpFromBottom);
constexpr int kSeparatorHeight = 8;
constexpr POINT kMenuCorner{300, 200};

// The menu at a known corner, where its ticks are looked for.
bool PopUpMenu(HWND clock) {
    SetCursorPos(kMenuCorner.x, kMenuCorner.y);
    return PopUpTrayMenu(clock);
}

// The items (1-based, separators not counted) whose picture strip shows black pixels: a tick.
std::set<int> TickedItems(HWND clock) {
    std::set<int> ticked;
    if (!PopUpMenu(clock)) {
        ADD_FAILURE() << "no popup menu";
        return ticked;
    }
    RECT menu{};
    GetWindowRect(ShownPopupMenu(), &menu);
    const int width = menu.right - menu.left;
    const int height = menu.bottom - menu.top;
    // Painted: the menu shows more than two colours, and the same pixels twice in a row.
    testing_support::Pixels pixels;
    const bool painted = WaitUntil(
        [&] {
            testing_support::Pixels now =
                testing_support::ReadScreen(menu.left, menu.top, width, height);
            const bool settled =
                now.colours == pixels.colours &&
                std::set<COLORREF>(now.colours.begin(), now.colours.end()).size() > 2;
            pixels = std::move(now);
            if (!settled)
                Sleep(200);
            return settled;
        },
        std::chrono::seconds(10));
    if (!painted) {
        ADD_FAILURE() << "the menu was never painted";
        PressKey(VK_ESCAPE);
        return ticked;
    }
    // Items are as high as their caption in the default GUI font, at least 20, plus 4.
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    SIZE text{};
    GetTextExtentPoint32W(screen, L"Поверх окон", 11, &text);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    const int item_height = std::max<int>(text.cy, 20) + 4;
    const int separators = static_cast<int>(std::size(kItemsAboveSeparatorsFromTop));
    const int frame = (height - kTrayItemCount * item_height - separators * kSeparatorHeight) / 2;
    int top = frame;
    for (int item = 1; item <= kTrayItemCount; ++item) {
        for (int y = top; y < top + item_height; ++y)
            for (int x = frame; x < frame + 22; ++x)
                if (pixels.at(x, y) == RGB(0, 0, 0))
                    ticked.insert(item);
        top += item_height;
        if (std::ranges::count(kItemsAboveSeparatorsFromTop, item) != 0)
            top += kSeparatorHeight;
    }
    PressKey(VK_ESCAPE);
    WaitUntil([] { return !ShownPopupMenu(); });
    return ticked;
}

bool Topmost(HWND window) {
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The shell's automation object can be made in this process (and so in the clock it starts).
bool ShellAutomationPresent() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); // S_FALSE when done before
    CLSID clsid{};
    IDispatch* shell = nullptr;
    if (FAILED(CLSIDFromProgID(L"WScript.Shell", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&shell))))
        return false;
    shell->Release();
    return true;
}

class OnOffItems : public testing::Test {
  protected:
    // A case that failed may leave a folder or a read-only shortcut in the shortcut's place,
    // which would fail every later test of it: cleared before and after each.
    void SetUp() override {
        program_ = FreshProgramFolder();
        ASSERT_TRUE(program_);
        ASSERT_TRUE(startup_.ready()) << "no Startup folder";
        ASSERT_TRUE(startup_.Clear()) << "set-up: the shortcut's place stays taken";
    }
    void TearDown() override {
        EXPECT_TRUE(startup_.Clear()) << "the shortcut's place stays taken";
    }
    std::string Saved() const {
        return kit::ReadWholeFile(program_.folder + L"\\" + kSettingsFileName);
    }

    ProgramFolder program_;
    testing_support::StartupPlace startup_;
    const std::wstring& shortcut_ = startup_.shortcut();
};

TEST_F(OnOffItems, ItemMakesAndDeletesTheShortcutAndARestartShowsTheTick) {
    // Renamed, the shortcut still starts this very file. (Wine's shell links keep only the
    // characters of the ANSI code page in a target, so the new name is plain ASCII here.)
    program_ = FreshProgramFolder({.file_name = L"Clock.exe"});
    ASSERT_TRUE(program_);
    {
        ProgramUnderTest clock(program_.exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        EXPECT_EQ(TickedItems(window), std::set<int>{});
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
        ASSERT_TRUE(WaitUntil([&] { return PathExists(shortcut_); })) << "no shortcut made";
        ShortcutFields fields = ReadShortcut(shortcut_);
        EXPECT_EQ(fields.target, program_.exe);
        EXPECT_EQ(fields.working_folder, program_.folder);
        EXPECT_EQ(fields.description, kProgramName);
        EXPECT_EQ(TickedItems(window), std::set<int>{kStartUpItem});

        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
        EXPECT_TRUE(WaitUntil([&] { return !PathExists(shortcut_); })) << "not deleted";
        EXPECT_EQ(TickedItems(window), std::set<int>{});
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
        EXPECT_TRUE(WaitUntil([&] { return PathExists(shortcut_); }));
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
        EXPECT_EQ(clock.WaitForExit(), 0u);
    }
    ProgramUnderTest clock(program_.exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    EXPECT_EQ(TickedItems(window), std::set<int>{kStartUpItem}) << "the start finds the shortcut";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

// Run by the suite e2e_no_shell_automation, whose WINEDLLOVERRIDES switch wshom.ocx off for the
// test and the clock it starts (Wine reads the variable when a process starts).
using NoShellAutomation = OnOffItems;

TEST_F(NoShellAutomation, TheClockWarnsKeepsRunningAndStillSavesItsSettings) {
    ASSERT_FALSE(ShellAutomationPresent())
        << "the shell's automation object is there: run with WINEDLLOVERRIDES holding wshom.ocx=d "
           "(ctest -R e2e_no_shell_automation)";
    ProgramUnderTest clock(program_.exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    ASSERT_TRUE(
        ChooseTrayItemFromBottom(window, kTopMostFromBottom)); // a change the quit must save

    HWND box = RefusedAutostartWarning(window, clock.process_id());
    ASSERT_TRUE(box);
    std::wstring text = MessageBoxText(box);
    EXPECT_NE(text.find(L"Не удалось создать ярлык автозагрузки"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"CreateObject(\"WScript.Shell\")"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"REGDB_E_CLASSNOTREG"), std::wstring::npos) << text;
    EXPECT_TRUE(SeparatorBlinks(window)) << "the tick stopped while the warning shows";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(WaitUntilHandled(window));
    EXPECT_EQ(clock.WaitForExit(std::chrono::milliseconds(0)), static_cast<DWORD>(STILL_ACTIVE))
        << "the clock ended";
    EXPECT_FALSE(PathExists(shortcut_));
    EXPECT_EQ(TickedItems(window), std::set<int>{kTopMostItem});

    ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
    EXPECT_EQ(clock.WaitForExit(), 0u);
    EXPECT_EQ(Saved(), SettingsFileLine({.wincol = DefaultClockColumn(), .ltopmost = true}));
}

// "Автозагрузка" chosen while a dialog is open, and refused: its warning stays up until the
// user closes it, whether the dialog or the warning is closed first, and once neither is open
// the clock takes the input again.
TEST_F(OnOffItems, AWarningGivenWhileADialogIsOpenLeavesTheClockUsableInEitherOrder) {
    struct Dialog {
        const wchar_t* name;
        int from_bottom;
    };
    const Dialog dialogs[] = {{L"WinTra", kTransparencyFromBottom},
                              {L"WinSetAlarm", kAlarmFromBottom},
                              {L"WinTime", kSetTimeFromBottom}};
    struct Case {
        Dialog dialog;
        bool dialog_first;
        bool refuse_deletion; // else the making: a folder of the shortcut's name stands there
    };
    std::vector<Case> cases;
    for (const Dialog& dialog : dialogs)
        for (bool dialog_first : {true, false})
            cases.push_back({dialog, dialog_first, false});
    cases.push_back({dialogs[0], true, true});

    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(test.dialog.name)) +
                     (test.dialog_first ? ", the dialog closed first" : ", the box closed first") +
                     (test.refuse_deletion ? ", the deletion refused" : ", the making refused"));
        ProgramUnderTest clock(program_.exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        if (test.refuse_deletion) {
            ASSERT_TRUE(ChooseTrayItemFromBottom(window, kStartUpFromBottom));
            ASSERT_TRUE(WaitUntil([&] { return PathExists(shortcut_); })) << "no shortcut made";
            SetFileAttributesW(shortcut_.c_str(), FILE_ATTRIBUTE_READONLY);
        } else {
            ASSERT_TRUE(startup_.Refuse());
        }
        HWND dialog = OpenDialogFromTray(window, clock.process_id(), test.dialog.from_bottom,
                                         test.dialog.name);
        ASSERT_TRUE(dialog);

        HWND box = RefusedAutostartWarning(window, clock.process_id());
        ASSERT_TRUE(box);
        auto close_dialog = [&] { return CloseAsAltF4Does(dialog); };
        auto close_box = [&] {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return WaitUntil([&] { return !IsWindow(box); });
        };
        if (test.dialog_first) {
            ASSERT_TRUE(close_dialog()) << "the dialog stays";
            ASSERT_TRUE(WaitUntilHandled(window));
            EXPECT_TRUE(IsWindow(box) && IsWindowVisible(box)) << "the warning went unread";
            EXPECT_FALSE(IsWindowEnabled(window)) << "the clock waits behind the warning";
            close_box();
        } else {
            ASSERT_TRUE(close_box()) << "the warning stays";
            EXPECT_FALSE(IsWindowEnabled(window)) << "the clock waits behind the dialog";
            ASSERT_TRUE(close_dialog()) << "the dialog stays";
        }
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(window) != FALSE; }))
            << "the clock is left disabled";
        EXPECT_FALSE(testing_support::FindProcessBox(clock.process_id())) << "a box is left";

        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
        EXPECT_EQ(clock.WaitForExit(), 0u);
        ASSERT_TRUE(startup_.Clear()) << "the shortcut's place stays taken";
    }
}

TEST_F(OnOffItems, TopMostItemSetsAndClearsTheFlagAlsoWhileHiddenAndAStartKeepsIt) {
    {
        ProgramUnderTest clock(program_.exe);
        HWND window = clock.WaitForWindow(kProgramName);
        ASSERT_TRUE(window);
        EXPECT_FALSE(Topmost(window));
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTopMostFromBottom));
        EXPECT_TRUE(WaitUntil([&] { return Topmost(window); })) << "not topmost";

        ASSERT_TRUE(HideClockFromTray(window));
        const bool expected[] = {false, true};
        for (bool on : expected) {
            ASSERT_TRUE(ChooseTrayItemFromBottom(window, kTopMostFromBottom));
            EXPECT_TRUE(WaitUntil([&] { return Topmost(window) == on; })) << on;
            EXPECT_FALSE(IsWindowVisible(window)) << "shown by the command";
        }
        ASSERT_TRUE(ShowClockFromTray(window));
        EXPECT_TRUE(Topmost(window));
        ASSERT_TRUE(ChooseTrayItemFromBottom(window, kQuitFromBottom));
        EXPECT_EQ(clock.WaitForExit(), 0u);
        EXPECT_EQ(Saved(), SettingsFileLine({.wincol = DefaultClockColumn(), .ltopmost = true}));
    }
    ProgramUnderTest clock(program_.exe);
    HWND window = clock.WaitForWindow(kProgramName);
    ASSERT_TRUE(window);
    EXPECT_TRUE(Topmost(window)) << "the saved flag is applied at start";
    EXPECT_EQ(TickedItems(window), std::set<int>{kTopMostItem});
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(clock.WaitForExit(), 0u);
}

} // namespace
} // namespace e2e
