// Record identifiers and whole-table locking with retries: CREATEID, IDONLAST and LOCKTABLE.
#include "helpers/dbf_table.h"
#include "helpers/number_text.h"
#include "helpers/record_id.h"
#include "kit/message_box.h"
#include "kit/seams.h"
#include "runtime/dispatch.h"
#include "runtime/errors.h"

#include <windows.h>

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::Array;
using runtime::Date;
using runtime::ReadInteger;
using runtime::Value;

constexpr char kIdField[] = "ID_";
constexpr int kDefaultLockAttempts = 5;
constexpr DWORD kPauseAfterFailedAttemptMs = 100;
constexpr wchar_t kLockRefusedMessage[] =
    L"Операция заблокирована другим пользователем. Повторите!";

int MillisecondsSinceMidnight(const SYSTEMTIME& time) {
    return ((time.wHour * 60 + time.wMinute) * 60 + time.wSecond) * 1000 + time.wMilliseconds;
}

// A value that is not a text names no open table: no table bears the empty alias.
std::string_view AliasOf(const Value& value) {
    const std::string* alias = value.AsText();
    return alias ? std::string_view(*alias) : std::string_view();
}

// One attempt: the tables in list order; the first refusal releases every lock of the process.
bool LockEvery(const Array& aliases) {
    for (const Value& alias : aliases) {
        if (!InTableOf(AliasOf(alias), [](Table& table) { return table.LockWhole(); })) {
            ReleaseAllLocks();
            return false;
        }
    }
    return true;
}

// CREATEID(prefix): the prefix and ten digits from today's date and the time of day; a prefix
// that is not a text is a run-time argument error.
Value CreateId(const Arguments& arguments) {
    const std::string* prefix = Argument(arguments, 1).AsText();
    if (!prefix)
        throw runtime::ArgumentError(L"+");
    // The date first: a call across midnight pairs the old day with the new tenths.
    const SYSTEMTIME today = kit::LocalTime();
    const SYSTEMTIME now = kit::LocalTime();
    return Value::Text(RecordId(*prefix, Date{today.wYear, today.wMonth, today.wDay},
                                MillisecondsSinceMidnight(now)));
}

// IDONLAST(alias, width): the number after the "ID_" text of the table's last record, deleted
// or not, zero-filled to the width. Leaves hide-deleted on and the table on its last record.
Value IdOnLast(const Arguments& arguments) {
    SetHideDeleted(false);
    const double last = InTableOf(AliasOf(Argument(arguments, 1)), [](Table& table) {
        table.GoToLast();
        const Value id = table.Field(kIdField);
        if (!id.AsText())
            throw runtime::ArgumentError(L"VAL");
        return ReadNumber(*id.AsText());
    });
    SetHideDeleted(true);
    const Value& width = Argument(arguments, 2);
    if (!width.IsNumber())
        throw runtime::ArgumentError(L"STRZERO");
    return Value::Text(ZeroFilled(last + 1, ReadInteger(width)));
}

// LOCKTABLE(aliases, attempts): true when every listed table is locked; after the attempts
// (5 when no value is given) have failed, a stop box tells the user and the result is false.
Value LockTable(const Arguments& arguments) {
    const Array* aliases = Argument(arguments, 1).AsArray();
    if (!aliases)
        throw runtime::ArgumentError(L"LOCKTABLE");
    const Value& attempts = Argument(arguments, 2);
    const int attempt_count = attempts.IsNoValue() ? kDefaultLockAttempts : ReadInteger(attempts);
    for (int attempt = 1; attempt <= attempt_count; ++attempt) {
        if (LockEvery(*aliases))
            return Value::Logical(true);
        Sleep(kPauseAfterFailedAttemptMs); // holds the thread: no message is handled meanwhile
    }
    kit::MsgStop(kLockRefusedMessage);
    return Value::Logical(false);
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"CREATEID", CreateId},
    {L"IDONLAST", IdOnLast},
    {L"LOCKTABLE", LockTable},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
