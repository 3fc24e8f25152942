// A second process for the table tests:
//   hold PATH READY-FILE QUIT-FILE    locks the table with LOCKTABLE, writes READY-FILE, then
//                                     waits until QUIT-FILE exists
//   append-one PATH ID                appends a record whose "ID_" is ID
//   set PATH RECORD FIELD TEXT        writes TEXT into FIELD of record RECORD
//   delete PATH RECORD                deletes record RECORD
//   append PATH COUNT TAG READY-EVENT START-EVENT
//                                     opens the table, signals READY, waits for START, then
//                                     appends COUNT records (TAG, N = 1..COUNT)
//   write PATH                        creates the table that another DBF reader checks
//   dump PATH OUTPUT FIELD...         writes every record's flag and fields, then
//                                     IDONLAST(width 6), to OUTPUT
// Its handles and tables close when it ends. A run-time error is written to the error output
// and ends it with exit code 3.
#include "helpers/dbf_table.h"
#include "kit/error.h"
#include "kit/handles.h"
#include "runtime/dispatch.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using namespace helpers;
using namespace runtime;

// The exit code when the command or its argument count matches none of the forms in the head
// comment.
constexpr int kUsageExit = 2;
// The exit code for a failed step, and for a kit::Error caught in wmain.
constexpr int kFailureExit = 3;
// The upper bound on how long hold waits for QUIT-FILE and append waits for START, so an abandoned
// child still ends after a minute.
constexpr DWORD kLongestWaitMs = 60000;
constexpr DWORD kPollMs = 10;

// Keeps only the low byte of each wide character, so text outside that range is cut rather than
// converted.
std::string Narrow(const wchar_t* text) {
    std::string bytes;
    for (; *text; ++text)
        bytes += static_cast<char>(*text);
    return bytes;
}

bool FileExists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// The lock is taken by the LOCKTABLE routine itself. If it returns false the tool exits with
// kFailureExit before writing READY-FILE, so the parent never sees it as holding.
int Hold(const wchar_t* path, const wchar_t* ready_file, const wchar_t* quit_file) {
    OpenTable(path, "HELD");
    if (!ReadLogical(Call(L"LOCKTABLE", {Value::OfArray({Value::Text("HELD")})})))
        return kFailureExit;
    // READY-FILE is created only after the lock is held; its existence is the signal, and the
    // handle closes when ready leaves scope.
    kit::UniqueKernelHandle ready(kit::OwnedFile(CreateFileW(
        ready_file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!ready)
        return kFailureExit;
    // Returns 0 even when the wait times out without QUIT-FILE, and the lock is held until the
    // process ends.
    for (DWORD waited = 0; !FileExists(quit_file) && waited < kLongestWaitMs; waited += kPollMs)
        Sleep(kPollMs);
    return 0;
}

// The parent creates and names both events. READY is set only once the table is open, and
// appending starts when START is set or kLongestWaitMs has passed.
int Append(const wchar_t* path, int count, const std::string& tag, const wchar_t* ready_event,
           const wchar_t* start_event) {
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, ready_event);
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, start_event);
    if (!ready || !start)
        return kFailureExit;
    Table& table = OpenTable(path, "GROWN");
    SetEvent(ready);
    WaitForSingleObject(start, kLongestWaitMs);
    // Each record is appended blank, then TAG and N are written, with N running from 1 to COUNT.
    for (int n = 1; n <= count; ++n) {
        table.AppendBlank();
        table.SetField("TAG", Value::Text(tag));
        table.SetField("N", Value::Integer(n));
    }
    return 0;
}

int AppendOne(const wchar_t* path, const std::string& id) {
    Table& table = OpenTable(path, "GROWN");
    table.AppendBlank();
    table.SetField("ID_", Value::Text(id));
    return 0;
}

// RECORD is the 1-based number given to GoTo; wcstol gives 0 for text that is not numeric.
int Set(const wchar_t* path, int record, const std::string& field, const std::string& text) {
    Table& table = OpenTable(path, "CHANGED");
    table.GoTo(record);
    table.SetField(field, Value::Text(text));
    return 0;
}

int Delete(const wchar_t* path, int record) {
    Table& table = OpenTable(path, "CHANGED");
    table.GoTo(record);
    table.Delete();
    return 0;
}

// Creates one field of each kind C, N (with and without decimals), L and D. Record 1 fills every
// field. Record 2 leaves BORN empty and is deleted. Record 3 sets only ID_.
int Write(const wchar_t* path) {
    CreateTable(path, {{"ID_", 'C', 6},
                       {"NAME", 'C', 20},
                       {"QTY", 'N', 6},
                       {"PRICE", 'N', 8, 2},
                       {"OK", 'L', 1},
                       {"BORN", 'D', 8}});
    Table& table = OpenTable(path, "WRITTEN");
    table.AppendBlank();
    table.SetField("ID_", Value::Text("000001"));
    table.SetField("NAME", Value::Text("\xA8\xEB\xEA\xE0 \xE8 \xB8\xE6\xE8\xEA")); // Ёлка и ёжик
    table.SetField("QTY", Value::Integer(42));
    table.SetField("PRICE", Value::Floating(3.25));
    table.SetField("OK", Value::Logical(true));
    table.SetField("BORN", Value::OfDate({2024, 2, 29}));
    table.AppendBlank();
    table.SetField("ID_", Value::Text("000002"));
    table.SetField("NAME", Value::Text("Zebra"));
    table.SetField("QTY", Value::Integer(-7));
    table.SetField("PRICE", Value::Floating(1234.5));
    table.SetField("OK", Value::Logical(false));
    table.Delete();
    table.AppendBlank();
    table.SetField("ID_", Value::Text("000003"));
    return 0;
}

// Integers are printed plainly, floating values with two decimals, logicals as T or F, and dates
// as YYYY-MM-DD. An empty Date prints as nothing, and any other value is dereferenced as text.
std::string Rendered(const Value& value) {
    char text[64];
    if (const std::int64_t* integer = value.AsInteger())
        return std::to_string(*integer);
    if (const double* floating = value.AsFloating()) {
        std::snprintf(text, sizeof text, "%.2f", *floating);
        return text;
    }
    if (const bool* logical = value.AsLogical())
        return *logical ? "T" : "F";
    if (const Date* date = value.AsDate()) {
        if (*date == Date{})
            return {};
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
        return text;
    }
    return *value.AsText();
}

int Dump(const wchar_t* path, const wchar_t* output, const std::vector<std::string>& fields) {
    Table& table = OpenTable(path, "DUMPED");
    std::string lines;
    // Each line starts with '*' for a deleted record or a space, then '|' before each requested
    // field.
    for (std::uint32_t n = 1; n <= table.RecordCount(); ++n) {
        table.GoTo(n);
        lines += table.Deleted() ? '*' : ' ';
        for (const std::string& field : fields)
            lines += '|' + Rendered(table.Field(field));
        lines += '\n';
    }
    // IDONLAST's result follows the last record, with no newline after it.
    lines += "IDONLAST " + *Call(L"IDONLAST", {Value::Text("DUMPED"), Value::Integer(6)}).AsText();
    // Binary mode writes '\n' as it is, without conversion.
    FILE* file = _wfopen(output, L"wb");
    if (!file)
        return kFailureExit;
    const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // A failed close counts as a failure too, since buffered bytes may not have reached the file.
    return std::fclose(file) == 0 && written ? 0 : kFailureExit;
}

// Each command needs an exact argument count, except dump, which takes any number of field names
// from argv[4] on; anything else prints the usage.
int Run(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"hold" && argc == 5)
        return Hold(argv[2], argv[3], argv[4]);
    if (command == L"append" && argc == 7)
        return Append(argv[2], std::wcstol(argv[3], nullptr, 10), Narrow(argv[4]), argv[5],
                      argv[6]);
    if (command == L"append-one" && argc == 4)
        return AppendOne(argv[2], Narrow(argv[3]));
    if (command == L"set" && argc == 6)
        return Set(argv[2], std::wcstol(argv[3], nullptr, 10), Narrow(argv[4]), Narrow(argv[5]));
    if (command == L"delete" && argc == 4)
        return Delete(argv[2], std::wcstol(argv[3], nullptr, 10));
    if (command == L"write" && argc == 3)
        return Write(argv[2]);
    if (command == L"dump" && argc >= 4) {
        std::vector<std::string> fields;
        for (int i = 4; i < argc; ++i)
            fields.push_back(Narrow(argv[i]));
        return Dump(argv[2], argv[3], fields);
    }
    std::fwprintf(stderr, L"usage: see the head of table_tool.cpp\n");
    return kUsageExit;
}

} // namespace

// Only kit::Error is caught; any other exception leaves wmain.
int wmain(int argc, wchar_t** argv) {
    try {
        return Run(argc, argv);
    } catch (const kit::Error& error) {
        std::fwprintf(stderr, L"%ls\n", error.Text().c_str());
        return kFailureExit;
    }
}
