// "Автозагрузка": the shortcut in the Startup folder, its fields, the item's tick, and what a
// shortcut that cannot be made or deleted leaves behind.
#include "commands/autostart.h"
#include "commands/tray_commands.h"
#include "kit/com.h"
#include "kit/files.h"
#include "kit/handles.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"
#include "tests/support/path_exists.h"
#include "tests/support/program_names.h"
#include "tests/support/shortcut_reader.h"
#include "tests/support/startup_folder.h"
#include "tests/support/system_error_text.h"

#include <cwctype>
#include <string>

namespace vintrel {
namespace {

using testing_support::ClearStartupShortcut;
using testing_support::kProgramName;
using testing_support::kShortcutName;
using testing_support::PathExists;
using testing_support::ReadShortcut;
using testing_support::ShortcutFields;

using testing_support::SystemErrorText;

class AutostartTest : public ClockFixture {
  protected:
    // Points app.pathstup at a private folder under the temporary path, so no test reads or writes
    // the user's real Startup folder. If a leftover entry cannot be cleared, the ASSERT stops the
    // test before anything runs.
    void SetUp() override {
        ClockFixture::SetUp();
        wchar_t temporary[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temporary);
        folder_ = std::wstring(temporary) + L"vintrel_autostart_test";
        CreateDirectoryW(folder_.c_str(), nullptr); // may exist from an earlier run
        app.pathstup = folder_ + L"\\";
        ASSERT_TRUE(ClearStartupShortcut(Shortcut())) << "set-up: the shortcut's place stays taken";
        // Called after the place is cleared, so every test starts with the item unticked.
        SetStartupMenuMarks();
    }
    void TearDown() override {
        EXPECT_TRUE(ClearStartupShortcut(Shortcut())) << "the shortcut's place stays taken";
        // Undoes any SetShellProgId a test made, before the base TearDown, so a replaced shell
        // object does not carry over to the next test.
        SetShellProgId(L"");
        ClockFixture::TearDown();
    }
    // Built here rather than taken from StartupShortcutPath(), so that tests can compare the two.
    std::wstring Shortcut() const { return folder_ + L"\\" + kShortcutName; }
    // A static function with no arguments, so it can be passed as it stands to AnswerBoxDuring.
    static void ChooseAutostart() { ChooseMenuItem(L"mStartUp"); }

    std::wstring folder_;
};

TEST_F(AutostartTest, ChoosingMakesTheShortcutAndChoosingAgainDeletesIt) {
    ASSERT_FALSE(MenuItemTicked(L"mStartUp"));
    ASSERT_EQ(StartupShortcutPath(), Shortcut());
    // Make, delete, make again: the third step shows that a deleted shortcut can be made anew.
    // Each step must pass without any message box.
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        // Runs the command and reports in box whether a message box was shown, with its title and
        // text.
        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_FALSE(box.shown) << box.text;
        EXPECT_EQ(PathExists(Shortcut()), on);
        EXPECT_EQ(MenuItemTicked(L"mStartUp"), on);
    }
}

TEST_F(AutostartTest, ShortcutStartsTheRunningExecutableInTheProgramFolder) {
    // Made directly rather than through the menu, so that only the shortcut's fields are under
    // test.
    CreateShortcuts(Shortcut());
    ShortcutFields fields = ReadShortcut(Shortcut());
    EXPECT_EQ(fields.target, kit::ProgramPath()) << "the running executable, whatever its name";
    // The target must differ from app.fileexe, so the shortcut does not rely on the stored file
    // name.
    EXPECT_NE(fields.target, app.fileexe);
    EXPECT_EQ(fields.working_folder, app.pathapp);
    EXPECT_EQ(fields.description, kProgramName);
    EXPECT_EQ(fields.icon, kit::ProgramPath());
    EXPECT_EQ(fields.icon_index, 0);
    EXPECT_EQ(fields.show, SW_SHOWNORMAL);
    EXPECT_EQ(fields.arguments, L"");
}

// A hidden or system file, or a folder, of the shortcut's name counts as absent, so the command
// would make the shortcut; but that entry is not the clock's to replace (Windows refuses to
// write over a hidden or system file), so the command warns and leaves it, and no tick shows.
TEST_F(AutostartTest, HiddenSystemOrFolderEntryCountsAsAbsentAndIsLeftAlone) {
    // Longer than one read of 4096 bytes, so that the whole entry is compared.
    const std::string content = "not the clock's shortcut" + std::string(5000, '.');
    const struct {
        const char* label;
        DWORD attributes; // FILE_ATTRIBUTE_DIRECTORY: a folder of that name
    } cases[] = {
        {"hidden file", FILE_ATTRIBUTE_HIDDEN},
        {"system file", FILE_ATTRIBUTE_SYSTEM},
        {"folder", FILE_ATTRIBUTE_DIRECTORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder is made with CreateDirectoryW. A file is written first and only then given its
        // attribute, because the attribute can only be set on an existing file.
        const bool folder = c.attributes == FILE_ATTRIBUTE_DIRECTORY;
        if (folder) {
            ASSERT_TRUE(CreateDirectoryW(Shortcut().c_str(), nullptr));
        } else {
            ASSERT_TRUE(kit::WriteWholeFile(Shortcut(), content));
            ASSERT_TRUE(SetFileAttributesW(Shortcut().c_str(), c.attributes));
        }
        // The path is taken, yet it must not count as an existing shortcut.
        EXPECT_FALSE(StartupShortcutExists());
        // The tick is worked out again from StartupShortcutExists, so it must be off before the
        // command runs.
        SetStartupMenuMarks();
        EXPECT_FALSE(MenuItemTicked(L"mStartUp")) << "at start";

        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.title, kProgramName);
        // The heading must be followed by CRLF and the full shortcut path, so the warning names
        // the exact entry.
        EXPECT_NE(box.text.find(L"Не удалось создать ярлык автозагрузки\r\n" + Shortcut()),
                  std::wstring::npos)
            << box.text;
        // The step is Save: the object and the shortcut were made, and only writing the file
        // failed.
        EXPECT_NE(box.text.find(L"Шаг: Save\r\n"), std::wstring::npos) << box.text;
        EXPECT_FALSE(MenuItemTicked(L"mStartUp")) << "after the command";
        const DWORD attributes = GetFileAttributesW(Shortcut().c_str());
        // Only the attribute under test has to stay set; other attribute bits may come or go.
        EXPECT_EQ(attributes & c.attributes, c.attributes) << "the entry stays as it was";
        if (!folder) {
            const std::string bytes = kit::ReadWholeFile(Shortcut());
            // Compared as one bool so that a failure prints the size instead of some 5000 bytes.
            EXPECT_TRUE(bytes == content) << "written over: " << bytes.size() << " bytes";
        }
        // Cleared inside the loop so the next case starts from an empty place.
        EXPECT_TRUE(ClearStartupShortcut(Shortcut())) << "the shortcut's place stays taken";
    }
}

// The platform refuses to delete a shortcut that another program holds open without sharing its
// deletion, or that is read-only: it stays, so does the tick, and a warning gives the reason.
TEST_F(AutostartTest, ShortcutThatCannotBeDeletedStaysTickedAndTheWarningGivesTheReason) {
    const struct {
        const char* label;
        bool held_open;
        DWORD sharing; // of the program that holds it open
        DWORD attributes;
        DWORD reason;
    } cases[] = {
        {"held open, sharing reading and writing", true, FILE_SHARE_READ | FILE_SHARE_WRITE,
         FILE_ATTRIBUTE_NORMAL, ERROR_SHARING_VIOLATION},
        {"held open, sharing nothing", true, 0, FILE_ATTRIBUTE_NORMAL, ERROR_SHARING_VIOLATION},
        {"read-only", false, 0, FILE_ATTRIBUTE_READONLY, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case first makes the shortcut through the command itself; the ASSERT stops the case
        // if that already warns.
        ASSERT_FALSE(AnswerBoxDuring(ChooseAutostart).shown);
        ASSERT_TRUE(MenuItemTicked(L"mStartUp"));
        kit::UniqueKernelHandle held;
        if (c.held_open) {
            // Neither sharing value includes FILE_SHARE_DELETE, so DeleteFile fails with
            // ERROR_SHARING_VIOLATION while the handle is open. The UniqueKernelHandle closes it
            // at reset or at the end of the iteration.
            held = kit::OwnedFile(CreateFileW(Shortcut().c_str(), GENERIC_READ, c.sharing, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
        }
        // For the held cases FILE_ATTRIBUTE_NORMAL changes nothing; FILE_ATTRIBUTE_READONLY is
        // what makes deletion fail with ERROR_ACCESS_DENIED.
        ASSERT_TRUE(SetFileAttributesW(Shortcut().c_str(), c.attributes));

        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(box.title, kProgramName);
        EXPECT_NE(box.text.find(L"Не удалось удалить ярлык автозагрузки\r\n" + Shortcut()),
                  std::wstring::npos)
            << box.text;
        EXPECT_NE(box.text.find(L"Шаг: DeleteFile\r\n"), std::wstring::npos) << box.text;
        // SystemErrorText turns the code into the platform's message, so finding it in the box
        // proves the warning gives the real reason.
        EXPECT_NE(box.text.find(SystemErrorText(c.reason)), std::wstring::npos)
            << box.text << "\nexpected the reason " << SystemErrorText(c.reason);
        EXPECT_TRUE(StartupShortcutExists()) << "the shortcut was deleted";
        EXPECT_TRUE(MenuItemTicked(L"mStartUp")) << "the tick went";
        // The failure must leave the clock's main window in place.
        EXPECT_TRUE(kit::FindWindowByName(kWinMain));

        // Once nothing stands in the way, the next command deletes it.
        held.reset();
        SetFileAttributesW(Shortcut().c_str(), FILE_ATTRIBUTE_NORMAL);
        box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_FALSE(box.shown) << box.text;
        EXPECT_FALSE(PathExists(Shortcut()));
        EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    }
}

TEST_F(AutostartTest, EachFailingStepWarnsAndLeavesNoShortcut) {
    // A subfolder that is never created, ending in a backslash as app.pathstup does.
    const std::wstring missing_folder = folder_ + L"\\no such folder\\";
    struct Case {
        const char* label;
        std::wstring progid;
        std::wstring startup_folder;
        std::wstring step;
        std::wstring result; // empty: the platform's own reason
    } cases[] = {
        {"no such object", L"Vintrel.NoSuchObject", app.pathstup,
         L"CreateObject(\"Vintrel.NoSuchObject\")", L"CO_E_CLASSSTRING (TOleAuto/-1)"},
        {"a member the object does not know", L"Scripting.Dictionary", app.pathstup,
         L"CreateShortcut", L"DISP_E_UNKNOWNNAME (WINOLE/1009)"},
        {"Save into a folder that does not exist", L"", missing_folder, L"Save", L"(WINOLE/1007)"},
    };
    for (const Case& c : cases) {
        // First case: a ProgId that names no object. Second: an object that lacks CreateShortcut.
        // Third: the same empty ProgId that TearDown sets, so only the missing folder can make it
        // fail.
        SetShellProgId(c.progid);
        app.pathstup = c.startup_folder;
        // Taken after app.pathstup changes, so link names the place this case would have written.
        const std::wstring link = StartupShortcutPath();
        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_TRUE(box.shown) << c.label;
        EXPECT_EQ(box.title, kProgramName) << c.label;
        EXPECT_NE(box.text.find(L"Не удалось создать ярлык автозагрузки"), std::wstring::npos)
            << c.label;
        EXPECT_NE(box.text.find(L"Шаг: " + c.step + L"\r\n"), std::wstring::npos) << c.label;
        // Each expected result is a substring, so text around it in the box does not matter.
        EXPECT_NE(box.text.find(c.result), std::wstring::npos) << c.label;
        EXPECT_FALSE(PathExists(link)) << c.label;
        EXPECT_FALSE(MenuItemTicked(L"mStartUp")) << c.label;
        EXPECT_TRUE(kit::FindWindowByName(kWinMain)) << c.label;
    }
}

TEST_F(AutostartTest, WithoutAStartupFolderNothingIsFoundOrWritten) {
    // A shortcut where a relative path would find it: the current folder.
    CreateShortcuts(Shortcut());
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(folder_.c_str());
    app.pathstup = L"";
    // With no Startup folder the path is empty, not the bare shortcut name, which would resolve
    // against the current folder set just above.
    EXPECT_EQ(StartupShortcutPath(), L"");
    EXPECT_FALSE(StartupShortcutExists());
    SetStartupMenuMarks();
    EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
    EXPECT_FALSE(box.shown) << box.text;
    EXPECT_TRUE(PathExists(Shortcut())) << "deleted through a relative path";
    // Nothing was found, so nothing was deleted and the tick stays off.
    EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    SetCurrentDirectoryW(previous);
}

} // namespace
} // namespace vintrel
