// "Автозагрузка": the shortcut in the Startup folder, its fields, the item's tick, and what a
// shortcut that cannot be made leaves behind.
#include "commands/autostart.h"
#include "commands/tray_menu.h"
#include "kit/com.h"
#include "kit/seams.h"
#include "kit/window.h"
#include "tests/support/clock_fixture.h"
#include "tests/support/menu_item.h"

#include <shlobj.h>

namespace vintrel {
namespace {

struct ShortcutFields {
    std::wstring target;
    std::wstring working_folder;
    std::wstring description;
    std::wstring icon;
    int icon_index = -1;
    int show = 0;
    std::wstring arguments;
};

// The shortcut as the shell reads it.
ShortcutFields ReadShortcut(const std::wstring& path) {
    kit::EnsureComInitialised();
    IShellLinkW* raw = nullptr;
    HRESULT made = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&raw));
    EXPECT_EQ(made, S_OK);
    if (FAILED(made))
        return {};
    kit::UniqueInterface<IShellLinkW> link(raw);
    IPersistFile* raw_file = nullptr;
    EXPECT_EQ(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw_file)),
              S_OK);
    kit::UniqueInterface<IPersistFile> file(raw_file);
    EXPECT_EQ(file.get()->Load(path.c_str(), STGM_READ), S_OK) << "cannot load the shortcut";
    ShortcutFields fields;
    wchar_t text[MAX_PATH] = {};
    link.get()->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    fields.target = text;
    link.get()->GetWorkingDirectory(text, MAX_PATH);
    fields.working_folder = text;
    link.get()->GetDescription(text, MAX_PATH);
    fields.description = text;
    link.get()->GetIconLocation(text, MAX_PATH, &fields.icon_index);
    fields.icon = text;
    link.get()->GetShowCmd(&fields.show);
    link.get()->GetArguments(text, MAX_PATH);
    fields.arguments = text;
    return fields;
}

bool AnyEntry(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class AutostartTest : public ClockFixture {
  protected:
    void SetUp() override {
        ClockFixture::SetUp();
        wchar_t temporary[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temporary);
        folder_ = std::wstring(temporary) + L"vintrel_autostart_test";
        CreateDirectoryW(folder_.c_str(), nullptr); // may exist from an earlier run
        app.pathstup = folder_ + L"\\";
        RemoveShortcut();
        SetStartupMenuMarks();
    }
    void TearDown() override {
        RemoveShortcut();
        SetShellProgId(L"");
        ClockFixture::TearDown();
    }
    std::wstring Shortcut() const { return folder_ + L"\\Vintrel-OZ.lnk"; }
    void RemoveShortcut() const {
        SetFileAttributesW(Shortcut().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(Shortcut().c_str());
    }
    static void ChooseAutostart() { ChooseMenuItem(L"mStartUp"); }

    std::wstring folder_;
};

TEST_F(AutostartTest, ChoosingMakesTheShortcutAndChoosingAgainDeletesIt) {
    ASSERT_FALSE(MenuItemTicked(L"mStartUp"));
    ASSERT_EQ(StartupShortcutPath(), Shortcut());
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_FALSE(box.shown) << box.text;
        EXPECT_EQ(AnyEntry(Shortcut()), on);
        EXPECT_EQ(MenuItemTicked(L"mStartUp"), on);
    }
}

TEST_F(AutostartTest, ShortcutStartsTheRunningExecutableInTheProgramFolder) {
    CreateShortcuts(Shortcut());
    ShortcutFields fields = ReadShortcut(Shortcut());
    EXPECT_EQ(fields.target, kit::ProgramPath()) << "the running executable, whatever its name";
    EXPECT_NE(fields.target, app.fileexe);
    EXPECT_EQ(fields.working_folder, app.pathapp);
    EXPECT_EQ(fields.description, L"Vintrel-OZ");
    EXPECT_EQ(fields.icon, kit::ProgramPath());
    EXPECT_EQ(fields.icon_index, 0);
    EXPECT_EQ(fields.show, SW_SHOWNORMAL);
    EXPECT_EQ(fields.arguments, L"");
}

TEST_F(AutostartTest, HiddenShortcutCountsAsAbsentAndIsNotDeleted) {
    CreateShortcuts(Shortcut());
    ASSERT_TRUE(SetFileAttributesW(Shortcut().c_str(), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(StartupShortcutExists());
    SetStartupMenuMarks();
    EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    // The command makes the shortcut instead of deleting it; where the platform refuses to
    // replace a hidden file, it warns and leaves the file.
    AnswerBoxDuring(ChooseAutostart);
    EXPECT_TRUE(AnyEntry(Shortcut())) << "the hidden shortcut was deleted";
}

TEST_F(AutostartTest, EachFailingStepWarnsAndLeavesNoShortcut) {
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
        SetShellProgId(c.progid);
        app.pathstup = c.startup_folder;
        const std::wstring link = StartupShortcutPath();
        AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
        EXPECT_TRUE(box.shown) << c.label;
        EXPECT_EQ(box.title, L"Vintrel-OZ") << c.label;
        EXPECT_NE(box.text.find(L"Не удалось создать ярлык автозагрузки"), std::wstring::npos)
            << c.label;
        EXPECT_NE(box.text.find(L"Шаг: " + c.step + L"\r\n"), std::wstring::npos) << c.label;
        EXPECT_NE(box.text.find(c.result), std::wstring::npos) << c.label;
        EXPECT_FALSE(AnyEntry(link)) << c.label;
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
    EXPECT_EQ(StartupShortcutPath(), L"");
    EXPECT_FALSE(StartupShortcutExists());
    SetStartupMenuMarks();
    EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    AnsweredBox box = AnswerBoxDuring(ChooseAutostart);
    EXPECT_FALSE(box.shown) << box.text;
    EXPECT_TRUE(AnyEntry(Shortcut())) << "deleted through a relative path";
    EXPECT_FALSE(MenuItemTicked(L"mStartUp"));
    SetCurrentDirectoryW(previous);
}

} // namespace
} // namespace vintrel
