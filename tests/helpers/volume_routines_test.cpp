// Volume and drive information of the test prefix's drives and of a drive that does not exist.
// tools/with-wine gives drive C: a known serial number and label (Wine reads them from the
// files .windows-serial and .windows-label at the drive's root when its server starts); drive
// Z:, the Linux root, has no label.
#include "runtime/dispatch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace helpers {
namespace {

using namespace runtime;

// The root whose values the system reports directly; they are the reference the routine's outputs
// must match.
constexpr wchar_t kRoot[] = L"C:\\";
constexpr std::uint32_t kSerial = 0xF00DCAFE;         // top bit set: a negative number
constexpr char kLabel1251[] = "\xCC\xE5\xF2\xEA\xE0"; // Метка

// A drive letter that names no drive of the prefix.
std::string MissingRoot() {
    // GetLogicalDrives gives one bit per drive, with bit 0 for A:. The search runs down from Y: to
    // D:, so Z:, C: and the letters below C: are never offered. The first clear bit names the
    // drive.
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Y'; letter > 'C'; --letter)
        if (!(drives >> (letter - 'A') & 1))
            return std::string(1, letter) + ":\\";
    // Reached only when D: to Y: are all in use; the empty text then goes to the routines.
    ADD_FAILURE() << "every drive letter is taken";
    return {};
}

std::int64_t IntegerOf(const Value& value) {
    EXPECT_NE(value.AsInteger(), nullptr);
    // Returns -1 after recording the failure, so the comparisons still run and report.
    return value.AsInteger() ? *value.AsInteger() : -1;
}

std::string TextOf(const Value& value) {
    EXPECT_NE(value.AsText(), nullptr);
    // A marker rather than the empty text, so a missing text cannot pass a check that expects ""
    // (such as the empty label of Z:).
    return value.AsText() ? *value.AsText() : "(no text)";
}

TEST(VolumeRoutines, OutputsByReferenceGetTheVolumesInformation) {
    wchar_t file_system[MAX_PATH] = {};
    DWORD component_length = 0, flags = 0;
    // No volume name is asked for here. The component length, flags and file-system name returned
    // are the values the routine's outputs must equal.
    ASSERT_TRUE(GetVolumeInformationW(kRoot, nullptr, 0, nullptr, &component_length, &flags,
                                      file_system, MAX_PATH));

    // Outputs passed by reference can be assigned by the routine. The label starts as "before", so
    // an assignment shows.
    Value label = Value::Text("before"), serial, length, system_flags, system_name;
    const Value got = Call(L"GETVOLUMEINFORMATION",
                           {Value::Text("C:\\"), Value::Reference(label), Value::Reference(serial),
                            Value::Reference(length), Value::Reference(system_flags),
                            Value::Reference(system_name)});
    ASSERT_NE(got.AsLogical(), nullptr);
    EXPECT_TRUE(*got.AsLogical());
    EXPECT_EQ(TextOf(label), kLabel1251) << "the label in code page 1251";
    // The unsigned serial comes back as the signed 32-bit value with the same bits, so it is
    // negative when the top bit is set.
    EXPECT_EQ(IntegerOf(serial), static_cast<std::int32_t>(kSerial));
    EXPECT_LT(IntegerOf(serial), 0);
    EXPECT_EQ(IntegerOf(length), component_length);
    EXPECT_EQ(IntegerOf(system_flags), flags);
    // Each wide character is cut to one byte to build the expected text.
    std::string name_1251;
    for (const wchar_t* character = file_system; *character; ++character)
        name_1251 += static_cast<char>(*character); // a file-system name is Latin
    EXPECT_EQ(TextOf(system_name), name_1251);
}

// Arguments passed by value are copies: the routine still returns true, but the caller's label and
// serial keep "kept" and 7. With the root alone it returns true as well.
TEST(VolumeRoutines, OutputsByValueAndTheRootAloneAssignNothing) {
    Value label = Value::Text("kept"), serial = Value::Integer(7);
    const Value got = Call(L"GETVOLUMEINFORMATION", {Value::Text("C:\\"), label, serial});
    EXPECT_TRUE(got.AsLogical() && *got.AsLogical());
    EXPECT_EQ(TextOf(label), "kept");
    EXPECT_EQ(IntegerOf(serial), 7);
    const Value alone = Call(L"GETVOLUMEINFORMATION", {Value::Text("C:\\")});
    EXPECT_TRUE(alone.AsLogical() && *alone.AsLogical());
}

TEST(VolumeRoutines, VolumeWithoutLabelGivesTheEmptyText) {
    Value label = Value::Text("before");
    // The label output is overwritten with the empty text, not left at "before".
    const Value got = Call(L"GETVOLUMEINFORMATION", {Value::Text("Z:\\"), Value::Reference(label)});
    EXPECT_TRUE(got.AsLogical() && *got.AsLogical());
    EXPECT_EQ(TextOf(label), "");
}

// With no argument, GETSERDISK and GETDRIVETYPE use the drive of the current directory. The
// directory is moved onto C: and restored right after the two calls, before any check can end the
// test.
TEST(VolumeRoutines, SerialNumberOfARootAndOfTheCurrentDirectory) {
    EXPECT_EQ(IntegerOf(Call(L"GETSERDISK", {Value::Text("C:\\")})),
              static_cast<std::int32_t>(kSerial));
    wchar_t previous[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\windows"));
    const Value here = Call(L"GETSERDISK");
    const Value drive_here = Call(L"GETDRIVETYPE");
    SetCurrentDirectoryW(previous);
    EXPECT_EQ(IntegerOf(here), static_cast<std::int32_t>(kSerial));
    EXPECT_EQ(IntegerOf(drive_here), DRIVE_FIXED);
    EXPECT_EQ(IntegerOf(Call(L"GETDRIVETYPE", {Value::Text("C:\\")})), DRIVE_FIXED);
}

// A root with no drive makes GETVOLUMEINFORMATION return false and leaves all five reference
// outputs with their earlier values. GETSERDISK gives no value rather than 0, and GETDRIVETYPE
// gives DRIVE_NO_ROOT_DIR.
TEST(VolumeRoutines, MissingDriveLeavesEveryOutputAsItWas) {
    const std::string root = MissingRoot();
    Value label = Value::Text("label"), serial = Value::Integer(1), length = Value::Integer(2),
          flags = Value::Integer(3), name = Value::Text("name");
    const Value got =
        Call(L"GETVOLUMEINFORMATION",
             {Value::Text(root), Value::Reference(label), Value::Reference(serial),
              Value::Reference(length), Value::Reference(flags), Value::Reference(name)});
    ASSERT_NE(got.AsLogical(), nullptr);
    EXPECT_FALSE(*got.AsLogical()) << root;
    EXPECT_EQ(TextOf(label), "label");
    EXPECT_EQ(IntegerOf(serial), 1);
    EXPECT_EQ(IntegerOf(length), 2);
    EXPECT_EQ(IntegerOf(flags), 3);
    EXPECT_EQ(TextOf(name), "name");
    EXPECT_TRUE(Call(L"GETSERDISK", {Value::Text(root)}).IsNoValue()) << "no value, not 0";
    EXPECT_EQ(IntegerOf(Call(L"GETDRIVETYPE", {Value::Text(root)})), DRIVE_NO_ROOT_DIR);
}

} // namespace
} // namespace helpers
