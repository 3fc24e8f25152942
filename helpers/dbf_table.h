#pragma once
// The table layer: dBASE III tables that several processes share, each opened under an alias
// with a current record. One open table is the current one; the hide-deleted setting is
// process-wide. Every operation reads and writes the file at once, so other processes see
// changes as they are made. Failures are run-time errors (kit::Error).
//
// Locks are taken with LockFileEx on bytes beyond any table's data, so a lock never keeps
// another process from reading records. The whole-table lock holds [4 GiB, 6 GiB) exclusively.
// Each write (append, field, delete) holds that range shared for its moment, unless its own
// handle holds the whole-table lock: a write is refused, as a run-time error, while another
// handle (of this process or another) holds the whole-table lock, and writers do not wait for
// each other. Appends also pass one at a time through the byte at 6 GiB.
#include "helpers/dbf_format.h"
#include "kit/handles.h"
#include "runtime/value.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace helpers {

class Table {
  public:
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table();

    const std::string& alias() const { return alias_; }
    std::uint32_t RecordCount() const; // as the file holds it now
    // 1 to RecordCount(), or RecordCount() + 1 on the blank end-of-table record.
    std::uint32_t RecordNumber() const { return record_number_; }
    bool AtEnd() const { return at_end_; }

    // Goes to record n whether deleted or not; a number outside the table goes to the end.
    void GoTo(std::uint32_t n);
    // The last record; with hide-deleted on, the last one not deleted. An empty table, or one
    // with every record hidden, ends on the end-of-table record.
    void GoToLast();
    // Adds a blank record, which becomes the current one.
    void AppendBlank();
    // The three writes are run-time errors while another handle holds the whole-table lock.

    // The current record's field of that name (any case): a run-time error when there is none.
    runtime::Value Field(std::string_view name) const;
    // Writes the field of the current record; at the end of the table nothing is written.
    void SetField(std::string_view name, const runtime::Value& value);
    bool Deleted() const;
    void Delete();

    // True when this process holds the whole-table lock afterwards; false when another holder
    // keeps it.
    bool LockWhole();
    void Unlock();

  private:
    friend Table& OpenTable(const std::wstring& path, std::string_view alias);
    Table(std::wstring path, std::string alias, kit::UniqueKernelHandle file, TableLayout layout);

    std::uint64_t RecordOffset(std::uint32_t n) const;
    const StoredField& FieldNamed(std::string_view name) const;
    void Load(std::uint32_t n);
    void MoveToEnd(std::uint32_t record_count);
    std::string ReadBytes(std::uint64_t offset, std::size_t size) const;
    void WriteBytes(std::uint64_t offset, std::string_view bytes);

    std::wstring path_;
    std::string alias_;
    kit::UniqueKernelHandle file_; // closing it also frees this handle's locks
    TableLayout layout_;
    std::string record_; // the current record's bytes, deleted flag first
    std::uint32_t record_number_ = 0;
    bool at_end_ = true;
    bool whole_locked_ = false;
};

// A new table file with no records, replacing a file of that name.
void CreateTable(const std::wstring& path, const std::vector<FieldDefinition>& fields);
// Opens a table for use by several processes, on its first record; it becomes the current
// table. The alias is a non-empty text that no open table bears (compared without regard to
// case).
Table& OpenTable(const std::wstring& path, std::string_view alias);
void CloseTable(std::string_view alias);
void CloseAllTables();

// The open table of that alias: nullptr, or a run-time error from TableOf, when there is none.
Table* FindTable(std::string_view alias);
Table& TableOf(std::string_view alias);
Table* CurrentTable();
void SelectTable(std::string_view alias);

// Makes the alias's table current for its lifetime, then the one current before.
class CurrentTableScope {
  public:
    explicit CurrentTableScope(std::string_view alias);
    CurrentTableScope(const CurrentTableScope&) = delete;
    CurrentTableScope& operator=(const CurrentTableScope&) = delete;
    ~CurrentTableScope();

  private:
    Table* previous_;
};

// Runs operation(table) with the alias's table current; the operation closes no table.
template <typename Operation> auto InTableOf(std::string_view alias, Operation operation) {
    CurrentTableScope scope(alias);
    return operation(*CurrentTable());
}

// Off when the program starts.
void SetHideDeleted(bool hide);
bool HideDeleted();

// Every lock this process holds on any open table.
void ReleaseAllLocks();

// Test seam: told of each whole-table lock taken or refused and of each release of all locks
// (with an empty alias). Returns the previous watcher; nullptr watches nothing.
enum class LockEvent { Taken, Refused, AllReleased };
using LockWatcher = void (*)(LockEvent event, const std::string& alias);
LockWatcher SetLockWatcher(LockWatcher watcher);

} // namespace helpers
