#include "helpers/record_routines.h"

#include "helpers/dbf_table.h"
#include "helpers/number_text.h"
#include "helpers/record_id.h"
#include "kit/error.h"
#include "kit/message_box.h"
#include "kit/seams.h"

#include <windows.h>

namespace helpers {

namespace {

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

} // namespace

Value CreateId(const Arguments& arguments) {
    const std::string* prefix = Argument(arguments, 1).AsText();
    if (!prefix)
        throw kit::ArgumentError(L"+");
    // The date first: a call across midnight pairs the old day with the new tenths.
    const SYSTEMTIME today = kit::LocalTime();
    const SYSTEMTIME now = kit::LocalTime();
    return Value::Text(RecordId(*prefix, Date{today.wYear, today.wMonth, today.wDay},
                                MillisecondsSinceMidnight(now)));
}

Value IdOnLast(const Arguments& arguments) {
    SetHideDeleted(false);
    const double last = InTableOf(AliasOf(Argument(arguments, 1)), [](Table& table) {
        table.GoToLast();
        const Value id = table.Field(kIdField);
        if (!id.AsText())
            throw kit::ArgumentError(L"VAL");
        return ReadNumber(*id.AsText());
    });
    SetHideDeleted(true);
    const Value& width = Argument(arguments, 2);
    if (!width.IsNumber())
        throw kit::ArgumentError(L"STRZERO");
    return Value::Text(ZeroFilled(last + 1, ReadInteger(width)));
}

Value LockTable(const Arguments& arguments) {
    const Array* aliases = Argument(arguments, 1).AsArray();
    if (!aliases)
        throw kit::ArgumentError(L"LOCKTABLE");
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

} // namespace helpers
