/*
 * Exercises the script routines CREATEID, IDONLAST and LOCKTABLE, all reached by name through
 * Call, and FindRoutine's lookup. kit::SetLocalTimeSource swaps the clock for ScriptedTime, so
 * each read of local time takes the next moment from g_moments. The fixtures from test_tables
 * build DBF tables and second processes. NoteLockEvent records each event the routine reports
 * through SetLockWatcher. The globals g_moments, g_reads and g_lock_events are shared between
 * tests, so each fixture resets them before use.
 */
#include "helpers/dbf_table.h"
#include "kit/error.h"
#include "kit/seams.h"
#include "runtime/dispatch.h"
#include "test_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace helpers::testing {
namespace {

using namespace runtime;

// The message text expected in the box that LOCKTABLE shows when it gives up on its locks.
constexpr wchar_t kLockRefused[] = L"Операция заблокирована другим пользователем. Повторите!";

// The moments that the clock gives, one a read; the last one repeats.
std::vector<SYSTEMTIME> g_moments;
// The number of clock reads so far; tests check it to see how often a routine asked for the time.
std::size_t g_reads = 0;

// The index is clamped, so reads past the end keep returning the last moment; g_moments must hold
// at least one moment.
SYSTEMTIME ScriptedTime() {
    const SYSTEMTIME moment = g_moments[std::min(g_reads, g_moments.size() - 1)];
    ++g_reads;
    return moment;
}

SYSTEMTIME Moment(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second,
                  WORD milliseconds) {
    SYSTEMTIME moment{};
    moment.wYear = year;
    moment.wMonth = month;
    moment.wDay = day;
    moment.wHour = hour;
    moment.wMinute = minute;
    moment.wSecond = second;
    moment.wMilliseconds = milliseconds;
    return moment;
}

class CreateIdRoutine : public ::testing::Test {
  protected:
    // Restores the real clock so later tests are not fed scripted moments.
    void TearDown() override { kit::SetLocalTimeSource(nullptr); }

    // Dereferencing AsText assumes that CREATEID returned text.
    static std::string IdAt(std::vector<SYSTEMTIME> moments, const char* prefix) {
        g_moments = std::move(moments);
        g_reads = 0;
        kit::SetLocalTimeSource(ScriptedTime);
        return *Call(L"CREATEID", {Value::Text(prefix)}).AsText();
    }
};

// These are the same results as RecordId's worked examples, so CREATEID derives its identifier
// from the local time the same way.
TEST_F(CreateIdRoutine, WorkedExamples) {
    EXPECT_EQ(IdAt({Moment(2020, 4, 16, 12, 0, 0, 0)}, "A"), "A0107432000");
    EXPECT_EQ(IdAt({Moment(2024, 12, 31, 23, 59, 59, 999)}, ""), "4366863999");
    EXPECT_EQ(IdAt({Moment(2021, 1, 1, 0, 0, 0, 0)}, ""), "1001000000");
}

// The first read gives the date (December 31, day 366 of 2024) and the second gives the time of
// day (00:00:00.020, which is 0 tenths). The result "N" + 4 + 366 + 000000 shows that the date is
// taken from the first read and the time from the second.
TEST_F(CreateIdRoutine, ReadsTheDateBeforeTheTimeOfDay) {
    EXPECT_EQ(IdAt({Moment(2024, 12, 31, 23, 59, 59, 950), Moment(2025, 1, 1, 0, 0, 0, 20)}, "N"),
              "N4366000000");
    EXPECT_EQ(g_reads, 2u);
}

// A prefix of another kind, or no argument at all, throws kit::Error.
TEST_F(CreateIdRoutine, PrefixThatIsNoTextIsARunTimeError) {
    EXPECT_THROW(Call(L"CREATEID", {Value::Integer(1)}), kit::Error);
    EXPECT_THROW(Call(L"CREATEID"), kit::Error);
}

// NextId opens each table as IDS but calls IDONLAST with "ids", so the routine matches aliases
// whatever their case.
class IdOnLastRoutine : public TableTest {
  protected:
    // IDONLAST of a fresh table of these identifiers ('*': deleted), width 6.
    static std::string NextId(const std::vector<std::string>& ids) {
        const std::wstring path = FreshTablePath(L"ids.dbf");
        CreateIdTable(path, ids);
        OpenTable(path, "IDS");
        const Value next = Call(L"IDONLAST", {Value::Text("ids"), Value::Integer(6)});
        CloseTable("IDS");
        // Gives a marker string instead of dereferencing when IDONLAST returns no text.
        return next.AsText() ? *next.AsText() : "(no text)";
    }
};

// An empty table starts at 1, and only the last ID counts (41 gives 42). 999999 + 1 overflows
// width 6 into stars. "A00041" reads as 0 and so gives 1. "  12.7" reads as 12.7, and 13.7 rounds
// to 14.
TEST_F(IdOnLastRoutine, NextNumberZeroFilled) {
    EXPECT_EQ(NextId({}), "000001");
    EXPECT_EQ(NextId({"000007", "000041"}), "000042");
    EXPECT_EQ(NextId({"999999"}), "******");
    EXPECT_EQ(NextId({"A00041"}), "000001");
    EXPECT_EQ(NextId({"  12.7"}), "000014");
}

// The deleted last record is used even while deleted records are hidden: 50 + 1 gives 51.
TEST_F(IdOnLastRoutine, TakesTheLastRecordEvenWhenDeleted) {
    SetHideDeleted(true);
    EXPECT_EQ(NextId({"000041", "*000050"}), "000051");
}

// A width of 4.9 gives four digits, so the width is truncated, and the deleted last record 5 gives
// 0006. Afterwards hide-deleted is on, OTHER is still the current table, and IDS is left on its
// last record rather than record 1.
TEST_F(IdOnLastRoutine, LeavesHideDeletedOnAndTheCurrentTableAsItWas) {
    const std::wstring ids_path = FreshTablePath(L"ids.dbf");
    CreateIdTable(ids_path, {"000003", "000004", "*000005"});
    const std::wstring other_path = FreshTablePath(L"other.dbf");
    CreateIdTable(other_path, {"000001"});
    Table& ids = OpenTable(ids_path, "IDS");
    ids.GoTo(1);
    Table& other = OpenTable(other_path, "OTHER");
    ASSERT_FALSE(HideDeleted());

    EXPECT_EQ(*Call(L"IDONLAST", {Value::Text("IDS"), Value::Floating(4.9)}).AsText(), "0006");
    EXPECT_TRUE(HideDeleted());
    EXPECT_EQ(CurrentTable(), &other);
    EXPECT_EQ(ids.RecordNumber(), 3u);
}

// In order: an alias that is not open, an alias that is not text, an ID_ field that is numeric, a
// table with no ID_ field, a width given as text, and a missing width.
TEST_F(IdOnLastRoutine, WrongArgumentsAndTablesAreRunTimeErrors) {
    const std::wstring path = FreshTablePath(L"ids.dbf");
    CreateIdTable(path, {"000001"});
    OpenTable(path, "IDS");
    const std::wstring numeric_path = FreshTablePath(L"numeric.dbf");
    CreateTable(numeric_path, {{"ID_", 'N', 6}});
    OpenTable(numeric_path, "NUMERIC");
    const std::wstring no_id_path = FreshTablePath(L"noid.dbf");
    CreateTable(no_id_path, {{"CODE", 'C', 6}});
    OpenTable(no_id_path, "NOID");

    EXPECT_THROW(Call(L"IDONLAST", {Value::Text("NONE"), Value::Integer(6)}), kit::Error);
    EXPECT_THROW(Call(L"IDONLAST", {Value::Integer(1), Value::Integer(6)}), kit::Error);
    EXPECT_THROW(Call(L"IDONLAST", {Value::Text("NUMERIC"), Value::Integer(6)}), kit::Error);
    EXPECT_THROW(Call(L"IDONLAST", {Value::Text("NOID"), Value::Integer(6)}), kit::Error);
    EXPECT_THROW(Call(L"IDONLAST", {Value::Text("IDS"), Value::Text("6")}), kit::Error);
    EXPECT_THROW(Call(L"IDONLAST", {Value::Text("IDS")}), kit::Error);
}

// Every lock event, in order, as "+ALIAS" (taken), "-ALIAS" (refused) and "release".
std::vector<std::string> g_lock_events;

void NoteLockEvent(LockEvent event, const std::string& alias) {
    switch (event) {
    case LockEvent::Taken:
        g_lock_events.push_back("+" + alias);
        break;
    case LockEvent::Refused:
        g_lock_events.push_back("-" + alias);
        break;
    case LockEvent::AllReleased:
        g_lock_events.push_back("release");
        break;
    }
}

class LockTableRoutine : public TableTest {
  protected:
    // The events of the previous test are cleared, and the watcher is installed only after both
    // tables are open.
    void SetUp() override {
        g_lock_events.clear();
        first_path_ = FreshTablePath(L"first.dbf");
        second_path_ = FreshTablePath(L"second.dbf");
        CreateIdTable(first_path_, {"000001"});
        CreateIdTable(second_path_, {"000001"});
        OpenTable(first_path_, "FIRST");
        OpenTable(second_path_, "SECOND");
        SetLockWatcher(NoteLockEvent);
    }

    // Whether another handle could take the table's whole lock now (it gives it back at once).
    static bool Lockable(const std::wstring& path) {
        // A separate alias opens a second handle on the same file, so the result shows whether
        // FIRST's or SECOND's handle still holds the whole-table lock.
        Table& probe = OpenTable(path, "PROBE");
        const bool locked = probe.LockWhole();
        CloseTable("PROBE");
        return locked;
    }

    // The aliases go as one array in the first argument; more appends optional arguments such as
    // the number of attempts.
    static Value LockBoth(Arguments more = {}) {
        Arguments arguments = {Value::OfArray({Value::Text("FIRST"), Value::Text("SECOND")})};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Call(L"LOCKTABLE", arguments);
    }

    std::wstring first_path_;
    std::wstring second_path_;
};

// An empty list gives true with no pause, no lock events and no message box.
TEST_F(LockTableRoutine, EmptyListIsLockedAtOnce) {
    StopBoxWatcher watcher;
    const DWORD started = GetTickCount();
    const Value locked = Call(L"LOCKTABLE", {Value::OfArray({})});
    const DWORD elapsed = GetTickCount() - started;
    ASSERT_NE(locked.AsLogical(), nullptr);
    EXPECT_TRUE(*locked.AsLogical());
    EXPECT_LT(elapsed, 100u) << "no pause";
    EXPECT_TRUE(g_lock_events.empty());
    EXPECT_EQ(watcher.boxes(), 0);
}

// Without contention both tables are locked in list order, and the locks stay held after the call
// returns.
TEST_F(LockTableRoutine, FreeTablesStayLockedAfterTrue) {
    const Value locked = LockBoth();
    EXPECT_TRUE(ReadLogical(locked));
    EXPECT_EQ(g_lock_events, (std::vector<std::string>{"+FIRST", "+SECOND"}));
    EXPECT_FALSE(Lockable(first_path_));
    EXPECT_FALSE(Lockable(second_path_));
}

// FIRST is locked directly and the event for that is cleared. With zero attempts SECOND is never
// tried: there are no events and one refusal box, and FIRST's earlier lock is not released.
TEST_F(LockTableRoutine, ZeroAttemptsTryAndReleaseNothing) {
    ASSERT_TRUE(TableOf("FIRST").LockWhole());
    g_lock_events.clear();
    StopBoxWatcher watcher;
    const Value locked =
        Call(L"LOCKTABLE", {Value::OfArray({Value::Text("SECOND")}), Value::Integer(0)});
    EXPECT_FALSE(ReadLogical(locked));
    EXPECT_TRUE(g_lock_events.empty());
    EXPECT_EQ(watcher.boxes(), 1);
    EXPECT_EQ(watcher.last_text(), kLockRefused);
    EXPECT_FALSE(Lockable(first_path_)) << "the lock taken before is still held";
}

// With the default of five attempts, each attempt takes FIRST, is refused SECOND by the holding
// process, then releases everything. One box follows, after at least 5 × 100 ms.
TEST_F(LockTableRoutine, SecondTableHeldByAnotherProcess) {
    LockHolder holder(second_path_);
    ASSERT_TRUE(holder.holding());
    StopBoxWatcher watcher;

    const Value locked = LockBoth();

    EXPECT_FALSE(ReadLogical(locked));
    std::vector<std::string> five_attempts;
    for (int attempt = 0; attempt < 5; ++attempt)
        five_attempts.insert(five_attempts.end(), {"+FIRST", "-SECOND", "release"});
    EXPECT_EQ(g_lock_events, five_attempts);
    EXPECT_EQ(watcher.boxes(), 1);
    EXPECT_EQ(watcher.last_text(), kLockRefused);
    EXPECT_GE(watcher.first_box_after_ms(), 500.0) << "a 100 ms pause after each attempt";
    EXPECT_TRUE(Lockable(first_path_)) << "no lock is held at the end";
}

// THIRD is locked before the call, which gives one Taken event, and two attempts of three events
// each make seven in all. The release after a failed attempt also frees THIRD, although it is not
// in the list.
TEST_F(LockTableRoutine, FailureReleasesLocksOfOtherTablesToo) {
    const std::wstring third_path = FreshTablePath(L"third.dbf");
    CreateIdTable(third_path, {"000001"});
    ASSERT_TRUE(OpenTable(third_path, "THIRD").LockWhole());
    LockHolder holder(second_path_);
    ASSERT_TRUE(holder.holding());
    StopBoxWatcher watcher;

    EXPECT_FALSE(ReadLogical(LockBoth({Value::Integer(2)})));
    EXPECT_EQ(g_lock_events.size(), 1u + 2 * 3);
    EXPECT_EQ(watcher.boxes(), 1);
    EXPECT_TRUE(Lockable(third_path));
}

// An alias that names no open table, or a plain text in place of an array, throws.
TEST_F(LockTableRoutine, AliasThatNamesNoOpenTableIsARunTimeError) {
    EXPECT_THROW(Call(L"LOCKTABLE", {Value::OfArray({Value::Text("FIRST"), Value::Text("NONE")})}),
                 kit::Error);
    EXPECT_THROW(Call(L"LOCKTABLE", {Value::Text("FIRST")}), kit::Error);
}

// The mixed-case name LockTable still finds a routine.
TEST(RoutineNames, UnknownNameIsARunTimeError) {
    EXPECT_EQ(FindRoutine(L"NOSUCHROUTINE"), nullptr);
    EXPECT_NE(FindRoutine(L"LockTable"), nullptr);
    EXPECT_THROW(Call(L"NOSUCHROUTINE"), kit::Error);
}

} // namespace
} // namespace helpers::testing
