/*
 * Implements the table layer over shared dBASE files: each Table reads and writes its file with
 * positioned ReadFile and WriteFile and keeps only the current record's bytes in memory. The
 * record count is re-read from the file on each move and append. Process-wide state lives in
 * globals in the unnamed namespace: the list that owns every open Table, the current-table
 * pointer, the hide-deleted flag and the lock watcher. OpenTable alone builds a Table, positioning
 * it on record 1 and making it current. Writes take a WriteShare first and, for appends, an
 * AppendTurn after it, and both are released on scope exit.
 */
#include "helpers/dbf_table.h"

#include "kit/error.h"
#include "kit/seams.h"
#include "runtime/code_page.h"
#include "runtime/errors.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace helpers {

using runtime::Date;
using runtime::FromCodePage1251;
using runtime::Value;

namespace {

struct ByteRange {
    std::uint64_t offset;
    std::uint64_t length;
};
// The append byte is the first byte after the whole-table range, so an AppendTurn never overlaps
// the WriteShare that the same handle already holds during an append.
constexpr ByteRange kWholeTableLock{0x1'0000'0000, 0x8000'0000};
constexpr ByteRange kAppendLock{0x1'8000'0000, 1};

// Subcodes of the table layer's run-time errors.
constexpr int kOpenErrorCode = 1001;
// This code and kFieldMissingCode are raised under the BASE subsystem; the others go out through
// TableError under DBF.
constexpr int kAliasMissingCode = 1002;
constexpr int kCreateErrorCode = 1004;
constexpr int kReadErrorCode = 1010;
constexpr int kWriteErrorCode = 1011;
constexpr int kCorruptionCode = 1012;
constexpr int kAliasInUseCode = 1015;
constexpr int kDataTypeCode = 1020;
constexpr int kFieldMissingCode = 1449;
constexpr int kLockedElsewhereCode = 1038;

// Owns every open Table, so erasing an entry closes its handle and frees its locks. The unique_ptr
// keeps each Table's address stable when the vector grows, so g_current and returned pointers
// survive later opens.
std::vector<std::unique_ptr<Table>> g_tables;
Table* g_current = nullptr;
// Read here only by GoToLast.
bool g_hide_deleted = false;
LockWatcher g_lock_watcher = nullptr;

void Tell(LockEvent event, const std::string& alias) {
    if (g_lock_watcher)
        g_lock_watcher(event, alias);
}

kit::Error TableError(int subcode, const wchar_t* description, const std::wstring& subject) {
    return kit::Error(L"DBF", subcode, description, subject);
}

// Splits a 64-bit position into the two DWORD halves: 0x1'8000'0000 gives Offset 0x8000'0000 and
// OffsetHigh 1. The OVERLAPPED structure supplies the position for these synchronous calls.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(offset);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return overlapped;
}

// Without LOCKFILE_EXCLUSIVE_LOCK the lock is shared, and without LOCKFILE_FAIL_IMMEDIATELY the
// call waits. AppendTurn uses the waiting form; WriteShare and LockWhole use the form that fails
// at once.
bool LockRange(HANDLE file, const ByteRange& range, DWORD flags) {
    OVERLAPPED overlapped = At(range.offset);
    return LockFileEx(file, flags, 0, static_cast<DWORD>(range.length),
                      static_cast<DWORD>(range.length >> 32), &overlapped) != FALSE;
}

void UnlockRange(HANDLE file, const ByteRange& range) {
    OVERLAPPED overlapped = At(range.offset);
    // Ignored: the range is one this handle locked, and closing the file would free it anyway.
    UnlockFileEx(file, 0, static_cast<DWORD>(range.length), static_cast<DWORD>(range.length >> 32),
                 &overlapped);
}

// Appends of all processes one at a time, so no two write the same new record.
class AppendTurn {
  public:
    // This waits while another handle holds the append byte. It never throws: a failed call leaves
    // held_ false for the caller to check.
    explicit AppendTurn(HANDLE file)
        : file_(file), held_(LockRange(file, kAppendLock, LOCKFILE_EXCLUSIVE_LOCK)) {}
    AppendTurn(const AppendTurn&) = delete;
    AppendTurn& operator=(const AppendTurn&) = delete;
    ~AppendTurn() {
        if (held_)
            UnlockRange(file_, kAppendLock);
    }
    bool held() const { return held_; }

  private:
    HANDLE file_;
    bool held_;
};

// A write's share of the whole-table range, for the write's moment. Not taken when the handle
// holds the whole-table lock itself (a shared lock cannot overlap it); refused at once while
// another handle holds it.
class WriteShare {
  public:
    // If the lock is refused, the constructor throws before the object exists, so the destructor
    // does not run and nothing is unlocked.
    WriteShare(HANDLE file, bool whole_locked_here, const std::wstring& path)
        : file_(file), held_(!whole_locked_here) {
        if (held_ && !LockRange(file, kWholeTableLock, LOCKFILE_FAIL_IMMEDIATELY))
            throw TableError(kLockedElsewhereCode, L"Table locked by another user", path);
    }
    WriteShare(const WriteShare&) = delete;
    WriteShare& operator=(const WriteShare&) = delete;
    ~WriteShare() {
        if (held_)
            UnlockRange(file_, kWholeTableLock);
    }

  private:
    HANDLE file_;
    bool held_;
};

Date Today() {
    const SYSTEMTIME now = kit::LocalTime();
    return Date{now.wYear, now.wMonth, now.wDay};
}

// Read and write sharing lets other processes open the same table at the same time. OPEN_EXISTING
// fails on a missing file.
HANDLE OpenShared(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Reads the header of an open file; nothing when it is no table.
std::optional<TableLayout> ReadLayout(HANDLE file) {
    // Two reads are needed: the first 32 bytes give the header length, then the whole header is
    // read again from offset 0. A short read gives nothing, and a stated length of 32 or less is
    // rejected by DecodeHeader.
    std::string fixed(kFixedHeaderLength, '\0');
    OVERLAPPED overlapped = At(0);
    DWORD read = 0;
    if (!ReadFile(file, fixed.data(), static_cast<DWORD>(fixed.size()), &read, &overlapped) ||
        read != fixed.size())
        return std::nullopt;
    std::string header(DecodeHeaderLength(fixed), '\0');
    overlapped = At(0);
    if (!ReadFile(file, header.data(), static_cast<DWORD>(header.size()), &read, &overlapped) ||
        read != header.size())
        return std::nullopt;
    return DecodeHeader(header);
}

} // namespace

// The table starts at the end with an empty record until OpenTable calls GoTo(1).
Table::Table(std::wstring path, std::string alias, kit::UniqueKernelHandle file, TableLayout layout)
    : path_(std::move(path)), alias_(std::move(alias)), file_(std::move(file)),
      layout_(std::move(layout)) {}

Table::~Table() = default;

// The count is read from the file each time, so records appended by other processes count at once.
std::uint32_t Table::RecordCount() const {
    return DecodeRecordCount(ReadBytes(kRecordCountOffset, 4));
}

// With 3 records, GoTo(4) and GoTo(0) both go to the end, numbered 4. In an empty table GoTo(1)
// ends on number 1.
void Table::GoTo(std::uint32_t n) {
    const std::uint32_t count = RecordCount();
    if (n >= 1 && n <= count)
        Load(n);
    else
        MoveToEnd(count);
}

void Table::GoToLast() {
    const std::uint32_t count = RecordCount();
    // With a count of 0 the loop does not run; after record 1, n becomes 0 and the loop stops, so
    // the unsigned counter never wraps.
    for (std::uint32_t n = count; n >= 1; --n) {
        Load(n);
        if (!g_hide_deleted || !Deleted())
            return;
    }
    MoveToEnd(count);
}

// The count is read only after the append turn is held, so two appenders never take the same
// number. The blank's first byte, a space, is the live flag.
void Table::AppendBlank() {
    WriteShare share(file_.get(), whole_locked_, path_);
    AppendTurn turn(file_.get());
    if (!turn.held())
        throw TableError(kWriteErrorCode, L"Append lock failed", path_);
    const std::uint32_t count = RecordCount();
    const std::string blank(layout_.record_length, kLiveRecord);
    // The record goes in before the count that makes it visible to other readers.
    WriteBytes(RecordOffset(count + 1), blank + kEndOfData);
    WriteBytes(kChangeStampOffset, EncodeChangeStamp(Today(), count + 1));
    record_ = blank;
    record_number_ = count + 1;
    at_end_ = false;
}

// Decodes from the cached record, so a change another process made after Load is not seen. At the
// end the blank record gives blank values.
Value Table::Field(std::string_view name) const {
    const StoredField& field = FieldNamed(name);
    return DecodeField(field, std::string_view(record_).substr(field.offset, field.length));
}

// The type check comes before the end check, so a value of the wrong kind is an error even at the
// end. Only the field's own bytes are written.
void Table::SetField(std::string_view name, const Value& value) {
    const StoredField& field = FieldNamed(name);
    const std::optional<std::string> bytes = EncodeField(field, value);
    if (!bytes)
        throw TableError(kDataTypeCode, L"Data type error", FromCodePage1251(name));
    if (at_end_)
        return;
    WriteShare share(file_.get(), whole_locked_, path_);
    record_.replace(field.offset, field.length, *bytes);
    WriteBytes(RecordOffset(record_number_) + field.offset, *bytes);
}

// record_ is never empty, since a record length holds at least the flag byte.
bool Table::Deleted() const {
    return record_[0] == kDeletedRecord;
}

// Only the flag byte is written; the field bytes stay as they were.
void Table::Delete() {
    if (at_end_)
        return;
    WriteShare share(file_.get(), whole_locked_, path_);
    record_[0] = kDeletedRecord;
    WriteBytes(RecordOffset(record_number_), std::string_view(record_).substr(0, 1));
}

// A repeated call while the lock is held does not lock again, but it still reports Taken. Because
// the lock is exclusive and fails at once, it is also refused while any other handle's WriteShare
// is in progress.
bool Table::LockWhole() {
    if (!whole_locked_)
        whole_locked_ = LockRange(file_.get(), kWholeTableLock,
                                  LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY);
    Tell(whole_locked_ ? LockEvent::Taken : LockEvent::Refused, alias_);
    return whole_locked_;
}

void Table::Unlock() {
    if (whole_locked_)
        UnlockRange(file_.get(), kWholeTableLock);
    whole_locked_ = false;
}

// Header 97 and record 19 put record 3 at 97 + 2 × 19 = 135.
std::uint64_t Table::RecordOffset(std::uint32_t n) const {
    return layout_.header_length + std::uint64_t{n - 1} * layout_.record_length;
}

const StoredField& Table::FieldNamed(std::string_view name) const {
    if (const StoredField* field = layout_.FindField(name))
        return *field;
    throw kit::Error(L"BASE", kFieldMissingCode, L"Field does not exist", FromCodePage1251(name));
}

// A record that lies past the file's end makes ReadBytes raise a corruption error.
void Table::Load(std::uint32_t n) {
    record_ = ReadBytes(RecordOffset(n), layout_.record_length);
    record_number_ = n;
    at_end_ = false;
}

void Table::MoveToEnd(std::uint32_t record_count) {
    record_.assign(layout_.record_length, kLiveRecord);
    record_number_ = record_count + 1;
    at_end_ = true;
}

// A failed call is a read error; a short read, as past the end of the file, is a corruption error.
std::string Table::ReadBytes(std::uint64_t offset, std::size_t size) const {
    std::string bytes(size, '\0');
    OVERLAPPED overlapped = At(offset);
    DWORD read = 0;
    if (!ReadFile(file_.get(), bytes.data(), static_cast<DWORD>(size), &read, &overlapped))
        throw TableError(kReadErrorCode, L"Read error", path_);
    if (read != size)
        throw TableError(kCorruptionCode, L"Corruption detected", path_);
    return bytes;
}

// A partial write counts as a write error, the same as a failed call.
void Table::WriteBytes(std::uint64_t offset, std::string_view bytes) {
    OVERLAPPED overlapped = At(offset);
    DWORD written = 0;
    if (!WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   &overlapped) ||
        written != bytes.size())
        throw TableError(kWriteErrorCode, L"Write error", path_);
}

void CreateTable(const std::wstring& path, const std::vector<FieldDefinition>& fields) {
    // All definitions are checked before the file is touched, so an invalid list leaves an
    // existing file intact. CREATE_ALWAYS then truncates any file of that name, and share mode 0
    // keeps others out until the handle closes.
    if (fields.empty() || !std::all_of(fields.begin(), fields.end(), IsValidFieldDefinition))
        throw runtime::ArgumentError(L"DBCREATE");
    const std::string bytes = EncodeHeader(fields, Today()) + kEndOfData;
    kit::UniqueKernelHandle file = kit::OwnedFile(CreateFileW(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw TableError(kCreateErrorCode, L"Create error", path);
    DWORD written = 0;
    const bool complete =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    if (!complete)
        throw TableError(kWriteErrorCode, L"Write error", path);
}

// The alias checks come before the file is opened. The Table is built with new because its
// constructor is private to this friend. GoTo(1) runs before the table joins g_tables, so a read
// error there drops the table and closes its file.
Table& OpenTable(const std::wstring& path, std::string_view alias) {
    if (alias.empty())
        throw runtime::ArgumentError(L"DBUSEAREA");
    if (FindTable(alias))
        throw TableError(kAliasInUseCode, L"Alias already in use", FromCodePage1251(alias));
    kit::UniqueKernelHandle file = kit::OwnedFile(OpenShared(path));
    if (!file)
        throw TableError(kOpenErrorCode, L"Open error", path);
    std::optional<TableLayout> layout = ReadLayout(file.get());
    if (!layout)
        throw TableError(kCorruptionCode, L"Corruption detected", path);
    std::unique_ptr<Table> table(
        new Table(path, std::string(alias), std::move(file), std::move(*layout)));
    table->GoTo(1);
    g_current = table.get();
    g_tables.push_back(std::move(table));
    return *g_current;
}

// TableOf raises an error for an unknown alias. g_current is cleared before the erase so it never
// points at a destroyed Table.
void CloseTable(std::string_view alias) {
    Table& table = TableOf(alias);
    if (g_current == &table)
        g_current = nullptr;
    g_tables.erase(
        std::find_if(g_tables.begin(), g_tables.end(),
                     [&](const std::unique_ptr<Table>& open) { return open.get() == &table; }));
}

void CloseAllTables() {
    g_current = nullptr;
    g_tables.clear();
}

// A linear scan, compared case-blind through SameName.
Table* FindTable(std::string_view alias) {
    for (const std::unique_ptr<Table>& table : g_tables)
        if (SameName(table->alias(), alias))
            return table.get();
    return nullptr;
}

Table& TableOf(std::string_view alias) {
    if (Table* table = FindTable(alias))
        return *table;
    throw kit::Error(L"BASE", kAliasMissingCode, L"Alias does not exist", FromCodePage1251(alias));
}

Table* CurrentTable() {
    return g_current;
}

void SelectTable(std::string_view alias) {
    g_current = &TableOf(alias);
}

// If SelectTable throws, the constructor fails, no destructor runs, and the current table stays as
// it was.
CurrentTableScope::CurrentTableScope(std::string_view alias) : previous_(g_current) {
    SelectTable(alias);
}

CurrentTableScope::~CurrentTableScope() {
    g_current = previous_;
}

void SetHideDeleted(bool hide) {
    g_hide_deleted = hide;
}

bool HideDeleted() {
    return g_hide_deleted;
}

// Unlocks every table in turn, then sends one AllReleased event with an empty alias.
void ReleaseAllLocks() {
    for (const std::unique_ptr<Table>& table : g_tables)
        table->Unlock();
    Tell(LockEvent::AllReleased, {});
}

LockWatcher SetLockWatcher(LockWatcher watcher) {
    return std::exchange(g_lock_watcher, watcher);
}

} // namespace helpers
