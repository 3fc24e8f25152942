#pragma once
// The dBASE III table file (.dbf), as other tools read and write it: a 32-byte header, a
// 32-byte descriptor per field and the byte 0x0D, then fixed-length records, each a deleted
// flag (' ' or '*') and the fields' bytes, then the byte 0x1A. Numbers are little-endian.
#include "runtime/value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helpers {

// A field of a table: 'C' character (1-254 bytes), 'N' number (1-20 places, decimals below the
// length less one), 'L' logical (1) or 'D' date (8, YYYYMMDD); the name has 1-10 letters, digits
// or underscores.
struct FieldDefinition {
    std::string name;
    char type = 'C';
    int length = 10;
    int decimals = 0;
};

struct StoredField : FieldDefinition {
    std::size_t offset = 0; // from the start of the record, the deleted flag being byte 0
};

struct TableLayout {
    std::size_t header_length = 0;
    std::size_t record_length = 0;
    std::vector<StoredField> fields;

    // The field of that name, compared without regard to case; nullptr when there is none.
    const StoredField* FindField(std::string_view name) const;
};

constexpr std::size_t kFixedHeaderLength = 32;
constexpr std::size_t kRecordCountOffset = 4;
constexpr std::size_t kChangeStampOffset = 1; // date of the last change, then the record count
constexpr char kLiveRecord = ' ';
constexpr char kDeletedRecord = '*';
constexpr char kEndOfData = 0x1A;

// Field names and aliases: equal when they differ at most in the case of Latin letters.
bool SameName(std::string_view a, std::string_view b);

bool IsValidFieldDefinition(const FieldDefinition& field);

// The whole header of a new, empty table with these (valid) fields, changed last on that date.
std::string EncodeHeader(const std::vector<FieldDefinition>& fields, const runtime::Date& changed);
// The header length that the fixed header part gives.
std::size_t DecodeHeaderLength(std::string_view fixed_header);
// The layout that a whole header describes; nothing when it is no dBASE header.
std::optional<TableLayout> DecodeHeader(std::string_view header);

// The seven bytes at kChangeStampOffset: the change date and the record count.
std::string EncodeChangeStamp(const runtime::Date& changed, std::uint32_t record_count);
std::uint32_t DecodeRecordCount(std::string_view four_bytes);

// A field's bytes as a value: 'N' an integer without decimals, else a floating number; 'L' a
// logical; 'D' a date (blank: the empty date); every other type a text of the raw bytes.
runtime::Value DecodeField(const FieldDefinition& field, std::string_view bytes);
// A value as the field's bytes; nothing when the value is of the wrong kind for the field. A
// text is cut or padded with blanks; a number that does not fit gives asterisks.
std::optional<std::string> EncodeField(const FieldDefinition& field, const runtime::Value& value);

} // namespace helpers
