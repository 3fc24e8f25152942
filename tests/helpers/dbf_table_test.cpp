/*
 * Exercises the DBF table helper end to end: tables are built from field lists, opened under
 * aliases, filled through SetField and read back through Field after closing and reopening.
 * Navigation is checked with and without SetHideDeleted, which also governs a table opened before
 * it is called. Aliases choose the current table, and InTableOf switches to another only while a
 * callback runs. Whole-table locks are checked between two handles of one file and against a
 * separate holder, and two tool processes append to one file at once to show no record is lost.
 */
#include "helpers/dbf_table.h"
#include "kit/error.h"
#include "test_tables.h"

#include <gtest/gtest.h>

#include <map>

namespace helpers::testing {
namespace {

using namespace runtime;

using DbfTable = TableTest;

// Reads a field expected to hold text; on any other kind it records a failure naming the field and
// returns an empty string, so the caller's comparison fails instead of dereferencing a null
// pointer.
std::string TextField(const Table& table, const char* name) {
    const Value value = table.Field(name);
    EXPECT_NE(value.AsText(), nullptr) << name;
    return value.AsText() ? *value.AsText() : std::string();
}

TEST_F(DbfTable, FieldsKeepTheirValuesAcrossReopening) {
    const std::wstring path = FreshTablePath(L"kinds.dbf");
    // Names are declared in one case and later written and read in others, so the test also shows
    // that field names match without regard to case. NAME is 8 wide, COUNT 5, PRICE 7 with 2
    // decimals.
    CreateTable(path, {{"name", 'C', 8},
                       {"COUNT", 'N', 5},
                       {"PRICE", 'N', 7, 2},
                       {"OK", 'L', 1},
                       {"DAY", 'D', 8}});
    {
        Table& table = OpenTable(path, "kinds");
        table.AppendBlank();
        table.SetField("NAME", Value::Text("\xC6\xE8\xE2\xEE\xE9 and more")); // Живой
        table.SetField("count", Value::Integer(-42));
        table.SetField("Price", Value::Floating(3.14159));
        table.SetField("OK", Value::Logical(true));
        table.SetField("DAY", Value::OfDate({2024, 2, 29}));
        table.AppendBlank();
        // 123456 has six digits, one more than COUNT holds; this second record sets nothing else,
        // so its other fields stay blank.
        table.SetField("COUNT", Value::Integer(123456)); // does not fit in 5 places
        // The alias was opened as "kinds"; closing it as "KINDS" shows aliases also match without
        // case.
        CloseTable("KINDS");
    }
    Table& table = OpenTable(path, "AGAIN");
    ASSERT_EQ(table.RecordCount(), 2u);
    EXPECT_EQ(table.RecordNumber(), 1u);
    // The 14 bytes written, five bytes and " and more", keep only their first 8 in the 8-wide
    // field: the five bytes and " an".
    EXPECT_EQ(TextField(table, "NAME"), "\xC6\xE8\xE2\xEE\xE9 an");
    EXPECT_EQ(*table.Field("COUNT").AsInteger(), -42);
    // PRICE keeps two decimals, so 3.14159 comes back as 3.14.
    EXPECT_DOUBLE_EQ(*table.Field("PRICE").AsFloating(), 3.14);
    EXPECT_TRUE(*table.Field("OK").AsLogical());
    EXPECT_TRUE((*table.Field("DAY").AsDate() == Date{2024, 2, 29}));

    table.GoTo(2);
    // A blank record's character field reads as its width in spaces, 8 here, and its date as the
    // default Date.
    EXPECT_EQ(TextField(table, "NAME"), "        ");
    EXPECT_EQ(*table.Field("COUNT").AsInteger(), 0); // asterisks read as no number
    EXPECT_FALSE(*table.Field("OK").AsLogical());
    EXPECT_TRUE((*table.Field("DAY").AsDate() == Date{}));
}

TEST_F(DbfTable, GoToLastObeysHideDeleted) {
    const std::wstring path = FreshTablePath(L"last.dbf");
    // A leading asterisk in the list marks that record deleted, as record 3's Deleted() below
    // confirms.
    CreateIdTable(path, {"000001", "000002", "*000003"});
    Table& table = OpenTable(path, "LAST");

    table.GoToLast();
    EXPECT_EQ(table.RecordNumber(), 3u);
    EXPECT_TRUE(table.Deleted());

    SetHideDeleted(true);
    // With hiding on, GoToLast steps back past deleted record 3 to record 2; with it off, it
    // stopped on record 3.
    table.GoToLast();
    EXPECT_EQ(table.RecordNumber(), 2u);
    EXPECT_EQ(TextField(table, "ID_"), "000002");
}

TEST_F(DbfTable, EveryRecordHiddenOrNoneEndsOnTheBlankEndRecord) {
    const std::wstring empty_path = FreshTablePath(L"empty.dbf");
    CreateIdTable(empty_path, {});
    Table& empty = OpenTable(empty_path, "EMPTY");
    // An empty table has no last record, so GoToLast ends on the blank end position, numbered one
    // past the count: 0 + 1 = 1, with ID_ as six spaces.
    empty.GoToLast();
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_EQ(empty.RecordNumber(), 1u);
    EXPECT_EQ(TextField(empty, "ID_"), "      ");

    const std::wstring deleted_path = FreshTablePath(L"deleted.dbf");
    CreateIdTable(deleted_path, {"*000001", "*000002"});
    Table& deleted = OpenTable(deleted_path, "DELETED");
    SetHideDeleted(true);
    // With both records deleted and hidden, GoToLast again ends on the end position, numbered 2 +
    // 1 = 3; GoTo below still reaches a hidden record directly.
    deleted.GoToLast();
    EXPECT_TRUE(deleted.AtEnd());
    EXPECT_EQ(deleted.RecordNumber(), 3u);
    EXPECT_EQ(TextField(deleted, "ID_"), "      ");
    deleted.GoTo(2);
    EXPECT_FALSE(deleted.AtEnd());
    EXPECT_TRUE(deleted.Deleted());
}

TEST_F(DbfTable, AliasesNameOpenTablesAndTheCurrentOneIsRestored) {
    const std::wstring path = FreshTablePath(L"alias.dbf");
    CreateIdTable(path, {"000001"});
    Table& first = OpenTable(path, "FIRST");
    Table& second = OpenTable(path, "Second");
    EXPECT_EQ(CurrentTable(), &second);
    EXPECT_EQ(FindTable("SECOND"), &second);
    EXPECT_EQ(FindTable("THIRD"), nullptr);
    // Reusing an alias in another case counts as reusing it and throws.
    EXPECT_THROW(OpenTable(path, "first"), kit::Error);
    EXPECT_THROW(SelectTable("THIRD"), kit::Error);

    const Table* inside = InTableOf("first", [](Table& table) { return CurrentTable(); });
    EXPECT_EQ(inside, &first);
    EXPECT_EQ(CurrentTable(), &second);
    // The previous current table comes back even when the callback throws.
    EXPECT_THROW(InTableOf("FIRST", [](Table& table) { return table.Field("NONE"); }), kit::Error);
    EXPECT_EQ(CurrentTable(), &second);

    // Closing the current table leaves none current, and closing an alias no longer open throws.
    CloseTable("SECOND");
    EXPECT_EQ(CurrentTable(), nullptr);
    EXPECT_THROW(CloseTable("SECOND"), kit::Error);
}

TEST_F(DbfTable, WrongValuesAndFieldsAreRunTimeErrors) {
    const std::wstring path = FreshTablePath(L"wrong.dbf");
    // Creation rejects an empty field list, a 13-character field name, a numeric width of 21 and a
    // field of type 'M'.
    EXPECT_THROW(CreateTable(path, {}), kit::Error);
    EXPECT_THROW(CreateTable(path, {{"TOO_LONG_NAME", 'C', 5}}), kit::Error);
    EXPECT_THROW(CreateTable(path, {{"WIDE", 'N', 21}}), kit::Error);
    EXPECT_THROW(CreateTable(path, {{"MEMO", 'M', 10}}), kit::Error);
    EXPECT_THROW(OpenTable(FreshTablePath(L"missing.dbf"), "MISSING"), kit::Error);

    CreateIdTable(path, {"000001"});
    Table& table = OpenTable(path, "WRONG");
    EXPECT_THROW(table.SetField("ID_", Value::Integer(1)), kit::Error);
    EXPECT_THROW(table.SetField("NONE", Value::Text("x")), kit::Error);
    EXPECT_THROW(table.Field("NONE"), kit::Error);
}

TEST_F(DbfTable, WholeTableLockExcludesEveryOtherHandle) {
    const std::wstring path = FreshTablePath(L"locks.dbf");
    CreateIdTable(path, {"000001"});
    Table& mine = OpenTable(path, "MINE");
    Table& other = OpenTable(path, "OTHER");

    // Locking again through the handle that holds the lock succeeds, while another handle of the
    // same file is refused.
    ASSERT_TRUE(mine.LockWhole());
    EXPECT_TRUE(mine.LockWhole()) << "a lock already held";
    EXPECT_FALSE(other.LockWhole());
    // The lock keeps nobody from reading the records.
    other.GoToLast();
    EXPECT_EQ(TextField(other, "ID_"), "000001");

    ReleaseAllLocks();
    EXPECT_TRUE(other.LockWhole());
    EXPECT_FALSE(mine.LockWhole());
    CloseTable("OTHER");
    EXPECT_TRUE(mine.LockWhole()) << "closing a table frees its lock";
}

TEST_F(DbfTable, AnotherProcessHoldingTheLockRefusesOurs) {
    const std::wstring path = FreshTablePath(L"held.dbf");
    CreateIdTable(path, {"000001"});
    Table& table = OpenTable(path, "HELD");
    {
        LockHolder holder(path);
        ASSERT_TRUE(holder.holding());
        EXPECT_FALSE(table.LockWhole());
    }
    EXPECT_TRUE(table.LockWhole()) << "the holder has ended";
}

TEST_F(DbfTable, AppendsOfTwoProcessesAllArrive) {
    const std::wstring path = FreshTablePath(L"grown.dbf");
    CreateTable(path, {{"TAG", 'C', 1}, {"N", 'N', 4}});
    constexpr int kEach = 300;
    {
        NamedEvent a_ready(L"a-ready"), b_ready(L"b-ready"), start(L"start");
        const std::wstring each = L"\"" + path + L"\" " + std::to_wstring(kEach);
        ToolProcess a(L"append " + each + L" a " + a_ready.name() + L" " + start.name());
        ToolProcess b(L"append " + each + L" b " + b_ready.name() + L" " + start.name());
        // Both processes must report ready, each within 30000 milliseconds, before start is set,
        // so neither begins appending ahead of the other.
        ASSERT_TRUE(a_ready.WaitFor(30000));
        ASSERT_TRUE(b_ready.WaitFor(30000));
        start.Set(); // both append at the same time
        ASSERT_EQ(a.Wait(), 0u);
        ASSERT_EQ(b.Wait(), 0u);
    }
    Table& table = OpenTable(path, "GROWN");
    ASSERT_EQ(table.RecordCount(), 2u * kEach);
    // next_n holds the N each tag's next record must carry: every record needs a known tag, and
    // each tag's numbers must run 1, 2, … in file order, ending at kEach + 1 = 301.
    std::map<std::string, int> next_n = {{"a", 1}, {"b", 1}};
    for (std::uint32_t n = 1; n <= table.RecordCount(); ++n) {
        table.GoTo(n);
        const std::string tag = TextField(table, "TAG");
        ASSERT_TRUE(next_n.count(tag)) << "record " << n << " tag '" << tag << "'";
        EXPECT_EQ(*table.Field("N").AsInteger(), next_n[tag]++) << "record " << n;
    }
    EXPECT_EQ(next_n["a"], kEach + 1);
    EXPECT_EQ(next_n["b"], kEach + 1);
}

} // namespace
} // namespace helpers::testing
