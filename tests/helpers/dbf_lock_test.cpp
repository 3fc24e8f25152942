// The whole-table lock against the table layer's own writes: a write through any other handle
// is refused while the lock is held, reads go on, and the holder writes freely.
#include "helpers/dbf_table.h"
#include "kit/error.h"
#include "test_tables.h"

#include <gtest/gtest.h>

#include <functional>

namespace helpers::testing {
namespace {

using runtime::Value;
using DbfLock = TableTest;

// Moves the table's current record as a side effect, so Deleted() afterwards reports on this
// record.
std::string IdOf(Table& table, std::uint32_t record) {
    table.GoTo(record);
    const Value id = table.Field("ID_");
    return id.AsText() ? *id.AsText() : "(no text)";
}

// The table layer's refusal of a write under another handle's lock.
void ExpectRefused(const std::function<void()>& write, const char* label) {
    // Passes only when the write throws kit::Error with the DBF subsystem and that exact
    // description. Any other exception escapes to the test framework and fails the test.
    try {
        write();
        ADD_FAILURE() << label << ": the write went ahead under another handle's lock";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.subsystem(), L"DBF") << label;
        EXPECT_EQ(error.description(), L"Table locked by another user") << label;
    }
}

TEST_F(DbfLock, TheHolderWritesWhileItHoldsTheLock) {
    const std::wstring path = FreshTablePath(L"holder.dbf");
    CreateIdTable(path, {"000001"});
    Table& table = OpenTable(path, "HOLDER");
    ASSERT_TRUE(table.LockWhole());

    // This writes record 1. AppendBlank then moves to a new record 2, where the second SetField
    // and Delete take effect.
    table.SetField("ID_", Value::Text("000007"));
    table.AppendBlank();
    table.SetField("ID_", Value::Text("000008"));
    table.Delete();

    EXPECT_EQ(table.RecordCount(), 2u);
    EXPECT_EQ(IdOf(table, 1), "000007");
    EXPECT_EQ(IdOf(table, 2), "000008");
    // Still on record 2, which IdOf moved to just before; that is the record Delete marked.
    EXPECT_TRUE(table.Deleted());
}

TEST_F(DbfLock, AnotherHandlesWritesAreRefusedUntilTheLockIsReleased) {
    const std::wstring path = FreshTablePath(L"shared.dbf");
    CreateIdTable(path, {"000001"});
    Table& holder = OpenTable(path, "HOLDER");
    Table& other = OpenTable(path, "OTHER");
    ASSERT_TRUE(holder.LockWhole());

    ExpectRefused([&] { other.SetField("ID_", Value::Text("000009")); }, "field write");
    ExpectRefused([&] { other.AppendBlank(); }, "append");
    ExpectRefused([&] { other.Delete(); }, "delete");
    // The count stays at one, which shows that the refused append added nothing.
    EXPECT_EQ(other.RecordCount(), 1u);
    EXPECT_EQ(IdOf(other, 1), "000001") << "reads go on under the lock";
    EXPECT_FALSE(other.Deleted());

    holder.Unlock();
    // With the lock released, each write from the other handle goes ahead, and the holder sees
    // them: record 1 rewritten, and a blank record 2 marked deleted.
    other.SetField("ID_", Value::Text("000009"));
    other.AppendBlank();
    other.Delete();
    EXPECT_EQ(holder.RecordCount(), 2u);
    EXPECT_EQ(IdOf(holder, 1), "000009");
    // An appended record's ID_ is all spaces, six of them, as wide as the stored IDs.
    EXPECT_EQ(IdOf(holder, 2), "      ");
    EXPECT_TRUE(holder.Deleted());
    // Locking the whole table succeeds again, so none of the other handle's writes kept a lock on
    // any part of the range.
    EXPECT_TRUE(holder.LockWhole()) << "no write keeps its share of the range";
}

TEST_F(DbfLock, WritesAreRefusedWhileAnotherProcessHoldsLockTable) {
    const std::wstring path = FreshTablePath(L"held-writes.dbf");
    CreateIdTable(path, {"000001"});
    Table& table = OpenTable(path, "WRITER");
    {
        // The lock is held by another process for as long as holder is in scope; it is released
        // when the block ends.
        LockHolder holder(path);
        ASSERT_TRUE(holder.holding());
        ExpectRefused([&] { table.SetField("ID_", Value::Text("000002")); }, "field write");
        ExpectRefused([&] { table.AppendBlank(); }, "append");
        ExpectRefused([&] { table.Delete(); }, "delete");
        EXPECT_EQ(IdOf(table, 1), "000001");
    }
    // Once the other process has let go, the same writes go ahead.
    table.SetField("ID_", Value::Text("000002"));
    table.AppendBlank();
    EXPECT_EQ(table.RecordCount(), 2u);
    EXPECT_EQ(IdOf(table, 1), "000002");
}

} // namespace
} // namespace helpers::testing
