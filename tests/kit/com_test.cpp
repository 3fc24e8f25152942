// Late-bound automation: objects made by ProgID, members called and set by name, and the error
// each failing step gives.
#include "kit/com.h"
#include "kit/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace kit {
namespace {

// A shortcut path in a fresh folder of the temporary folder; nothing is written there.
std::wstring TemporaryShortcut(const wchar_t* name) {
    // The buffer starts zeroed, so if GetTempPathW fails the folder name becomes a path relative
    // to the current directory. Otherwise the returned path ends in a backslash and the folder
    // name is appended directly.
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    std::wstring folder = std::wstring(temporary) + L"vintrel_com_test";
    CreateDirectoryW(folder.c_str(), nullptr); // may exist from an earlier run
    return folder + L"\\" + name;
}

Automation ShortcutObject(const std::wstring& path) {
    // CreateShortcut only builds the shortcut object in memory, so several tests can reuse one
    // path. Only a Save touches the file system. Object() takes the call's result as an object.
    return CreateObject(L"WScript.Shell").Call(L"CreateShortcut", {path}).Object();
}

struct Failure {
    std::wstring subsystem;
    int subcode = 0;
    std::wstring description;
    std::wstring operation;
};

// Flattens the kit's Error into its four fields. An action that throws nothing yields the "(no
// error)" subsystem and subcode 0, so a failed comparison prints a readable value. Exceptions of
// other types pass through.
Failure FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return {error.subsystem(), error.subcode(), error.description(), error.operation()};
    }
    return {L"(no error)"};
}

TEST(Com, ResultTextIsTheSymbolicNameOrHexadecimal) {
    EXPECT_EQ(ComResultText(REGDB_E_CLASSNOTREG), L"REGDB_E_CLASSNOTREG");
    EXPECT_EQ(ComResultText(DISP_E_UNKNOWNNAME), L"DISP_E_UNKNOWNNAME");
    // A result with no known symbolic name comes back as upper-case hexadecimal with the 0x
    // prefix.
    EXPECT_EQ(ComResultText(static_cast<HRESULT>(0x80041234)), L"0x80041234");
}

TEST(Com, FirstUseInitialisesComForTheThread) {
    EnsureComInitialised();
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // CoGetApartmentType fails on a thread with no COM, so S_OK already shows the initialisation
    // happened. APTTYPE_MAINSTA is the process's first single-threaded apartment.
    ASSERT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
    EXPECT_EQ(type, APTTYPE_MAINSTA) << "got apartment type " << type;
}

TEST(Com, PropertiesSetByNameReadBack) {
    Automation shortcut = ShortcutObject(TemporaryShortcut(L"read_back.lnk"));
    // The non-ASCII path checks that wide text survives the round trip. The integer read back as
    // "7" shows that Text() converts numbers.
    shortcut.Put(L"WorkingDirectory", L"C:\\Программы");
    shortcut.Put(L"WindowStyle", 7);
    EXPECT_EQ(shortcut.Call(L"WorkingDirectory").Text(), L"C:\\Программы");
    EXPECT_EQ(shortcut.Call(L"WindowStyle").Text(), L"7");
}

TEST(Com, AnObjectThatCannotBeMadeGivesNoObjectOrATOleAutoError) {
    HRESULT result = S_OK;
    // The non-throwing form hands the failing HRESULT back through the out parameter.
    EXPECT_FALSE(TryCreateObject(L"Vintrel.NoSuchObject", result).has_value());
    EXPECT_EQ(result, CO_E_CLASSSTRING) << ComResultText(result);

    // The throwing form reports -1 as the subcode and the result's symbolic name as the
    // description.
    Failure failure = FailureOf([] { CreateObject(L"Vintrel.NoSuchObject"); });
    EXPECT_EQ(failure.subsystem, L"TOleAuto");
    EXPECT_EQ(failure.subcode, -1);
    EXPECT_EQ(failure.description, L"CO_E_CLASSSTRING");
    EXPECT_EQ(failure.operation, L"CreateObject(\"Vintrel.NoSuchObject\")");
}

TEST(Com, EachFailingCallIsAWinOleErrorNamingTheMember) {
    const std::wstring missing_folder = TemporaryShortcut(L"no_such_folder\\x.lnk");
    struct Case {
        const char* label;
        std::function<void()> action;
        int subcode;
        std::wstring operation;
        std::wstring description;
    } cases[] = {
        {"put of an unknown property",
         [] { ShortcutObject(TemporaryShortcut(L"a.lnk")).Put(L"NoSuchProperty", 1); }, 1008,
         L"NoSuchProperty", L"DISP_E_UNKNOWNNAME"},
        {"call of an unknown method",
         [] { ShortcutObject(TemporaryShortcut(L"a.lnk")).Call(L"NoSuchMethod"); }, 1009,
         L"NoSuchMethod", L"DISP_E_UNKNOWNNAME"},
        {"put of a read-only property",
         [] { ShortcutObject(TemporaryShortcut(L"a.lnk")).Put(L"FullName", L"x"); }, 1006,
         L"FullName", L"DISP_E_MEMBERNOTFOUND"},
        {"a method that fails", [&] { ShortcutObject(missing_folder).Call(L"Save"); }, 1007,
         L"Save"},
        {"an object asked of a value that is none",
         [] {
             // CurrentDirectory yields a string, so asking it for an object gives a type mismatch.
             // The argument becomes the operation named in the error.
             CreateObject(L"WScript.Shell").Call(L"CurrentDirectory").Object(L"CurrentDirectory");
         },
         1007, L"CurrentDirectory", L"DISP_E_TYPEMISMATCH"},
    };
    // The cases pair subcodes with failures. An unknown put gives 1008, an unknown call 1009, a
    // refused put 1006, and a failing method or a value that is not an object 1007.
    for (const Case& c : cases) {
        Failure failure = FailureOf(c.action);
        EXPECT_EQ(failure.subsystem, L"WINOLE") << c.label;
        EXPECT_EQ(failure.subcode, c.subcode) << c.label;
        EXPECT_EQ(failure.operation, c.operation) << c.label;
        if (c.description.empty()) // the platform's own reason
            EXPECT_FALSE(failure.description.empty()) << c.label;
        else
            EXPECT_EQ(failure.description, c.description) << c.label;
    }
    // Confirms that the failing Save left the folder absent, which the case needs on every later
    // run.
    EXPECT_EQ(GetFileAttributesW(missing_folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace kit
