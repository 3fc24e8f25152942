// CREATELINK through the shell's automation object, read back by the shell's own shortcut
// reader; and, in the suite helpers_no_shell_automation, without that object.
#include "kit/com.h"
#include "kit/error.h"
#include "kit/seams.h"
#include "runtime/code_page.h"
#include "runtime/dispatch.h"
#include "tests/support/path_exists.h"
#include "tests/support/shortcut_reader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace helpers {
namespace {

using namespace runtime;
using testing_support::PathExists;

std::wstring Folder(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

Arguments LinkArguments(const std::wstring& path, const std::wstring& target,
                        const std::wstring& icon, Value third, Value fourth,
                        const std::wstring& description) {
    return {Value::Text(ToCodePage1251(path)),
            Value::Text(ToCodePage1251(target)),
            std::move(third),
            std::move(fourth),
            Value::Text(ToCodePage1251(icon)),
            Value::Text(ToCodePage1251(description))};
}

TEST(CreateLink, WritesTheShortcutsFieldsWhateverTheThirdAndFourthArguments) {
    const std::wstring program = kit::ProgramPath();
    // Latin target: Wine's shortcuts keep the target path in the ANSI code page, so a Cyrillic
    // one would read back as question marks here (not so on Windows). The shortcut's own path
    // and its description are Cyrillic.
    const std::wstring target = program;
    const std::wstring icon = Folder(program) + L"\\Часы.ico";
    const struct {
        const char* label;
        Value third;
        Value fourth;
    } cases[] = {
        {"no value", Value(), Value()},
        {"other kinds", Value::Integer(7), Value::OfArray({Value::Text("x")})},
    };
    for (const auto& c : cases) {
        const std::wstring path = Folder(program) + L"\\Ярлык часов.lnk";
        DeleteFileW(path.c_str()); // from the case before, or from an earlier run
        const Value saved =
            Call(L"CREATELINK", LinkArguments(path, target, icon, c.third, c.fourth, L"Будильник"));
        ASSERT_NE(saved.AsLogical(), nullptr) << c.label;
        EXPECT_TRUE(*saved.AsLogical()) << c.label;
        ASSERT_TRUE(PathExists(path)) << c.label;
        const testing_support::ShortcutFields read = testing_support::ReadShortcut(path);
        EXPECT_EQ(read.target, target) << c.label;
        EXPECT_EQ(read.icon, icon) << c.label;
        EXPECT_EQ(read.icon_index, 0) << "icon location \", 0\": " << c.label;
        EXPECT_EQ(read.description, L"Будильник") << c.label;
        EXPECT_EQ(read.working_folder, Folder(program)) << "the program folder: " << c.label;
        EXPECT_EQ(read.show, SW_SHOWNORMAL) << c.label;
        DeleteFileW(path.c_str());
    }
}

TEST(CreateLink, IconFileThatIsNoTextIsARunTimeError) {
    const std::wstring path = Folder(kit::ProgramPath()) + L"\\no-icon.lnk";
    Arguments arguments = LinkArguments(path, kit::ProgramPath(), L"", Value(), Value(), L"");
    arguments[4] = Value::Integer(1);
    EXPECT_THROW(Call(L"CREATELINK", arguments), kit::Error);
    EXPECT_FALSE(PathExists(path));
}

// Run by the suite helpers_no_shell_automation, whose WINEDLLOVERRIDES switch wshom.ocx off, as
// on a system where the shell automation component is missing.
TEST(CreateLinkWithoutShell, GivesFalseAndWritesNothing) {
    HRESULT result = S_OK;
    ASSERT_FALSE(kit::TryCreateObject(L"WScript.Shell", result))
        << "needs WINEDLLOVERRIDES with wshom.ocx=d (ctest -R helpers_no_shell_automation)";
    const std::wstring path = Folder(kit::ProgramPath()) + L"\\без оболочки.lnk";
    DeleteFileW(path.c_str()); // left by an earlier run, or absent
    const Value saved =
        Call(L"CREATELINK",
             LinkArguments(path, kit::ProgramPath(), kit::ProgramPath(), Value(), Value(), L"x"));
    ASSERT_NE(saved.AsLogical(), nullptr);
    EXPECT_FALSE(*saved.AsLogical());
    EXPECT_FALSE(PathExists(path));
}

} // namespace
} // namespace helpers
