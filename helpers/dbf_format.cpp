/*
 * Converts field definitions and values to and from the byte layout of a dBASE III table: it
 * builds and parses the header, the seven-byte change stamp and single field values. A new table's
 * header comes from EncodeHeader, which writes a change stamp with a count of zero. Reading goes
 * in order: DecodeHeaderLength on the fixed 32 bytes, DecodeHeader on the whole header to get each
 * field's running offset, then DecodeField on each field's slice of a record. Multi-byte numbers
 * pass through the two little-endian helpers, and no state is kept between calls.
 */
#include "helpers/dbf_format.h"

#include "helpers/number_text.h"

#include <cmath>
#include <cstdio>
#include <numeric>

namespace helpers {

using runtime::Date;
using runtime::Value;

namespace {

constexpr unsigned char kDbase3Version = 0x03;
constexpr unsigned char kCodePage1251Mark = 0xC9; // language driver of Russian Windows
constexpr std::size_t kCodePageMarkOffset = 29;
constexpr std::size_t kHeaderLengthOffset = 8;
constexpr std::size_t kRecordLengthOffset = 10;
// Each field descriptor after the fixed header takes this many bytes, with the name, type, length
// and decimals at the offsets given here.
constexpr std::size_t kDescriptorLength = 32;
constexpr std::size_t kFieldNameLength = 11; // ten characters and a zero byte
constexpr std::size_t kFieldTypeOffset = 11;
constexpr std::size_t kFieldLengthOffset = 16;
constexpr std::size_t kFieldDecimalsOffset = 17;
constexpr char kEndOfDescriptors = 0x0D;
constexpr int kDateLength = 8;
// A whole number of this size or more decodes as floating, so the cast to a 64-bit integer in
// DecodeField stays in range.
constexpr double kLargestInteger = 9.2e18; // below 2^63

// Only a-z change. Every other byte passes through unchanged, including code-page 1251 letters, so
// case-blind comparison covers Latin letters only.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Accepts Latin letters of either case, decimal digits and the underscore; a byte above 0x7F falls
// in none of these ranges.
bool IsNameCharacter(char c) {
    const char upper = AsciiUpper(c);
    return (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Writes the low size bytes of number, least significant first: 0x0141 with size 2 gives 0x41 then
// 0x01. The caller must have sized bytes to hold offset + size, because operator[] does no bounds
// check.
void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t number, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<char>((number >> (8 * i)) & 0xFF);
}

// Walks from the last byte back to the first so that the first byte ends lowest: 0x41 0x01 gives
// 0x0141.
std::uint32_t GetLittleEndian(std::string_view bytes, std::size_t offset, int size) {
    std::uint32_t number = 0;
    for (int i = size - 1; i >= 0; --i)
        number = (number << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return number;
}

// Needs exactly eight ASCII digits as YYYYMMDD. Blanks or any other byte give nothing, which
// DecodeField turns into the empty date.
std::optional<Date> DecodeDate(std::string_view bytes) {
    if (bytes.size() != kDateLength)
        return std::nullopt;
    int digits[kDateLength];
    for (int i = 0; i < kDateLength; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9')
            return std::nullopt;
        digits[i] = bytes[i] - '0';
    }
    return Date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]};
}

std::optional<std::string> EncodeNumber(const FieldDefinition& field, const Value& value) {
    const std::int64_t* integer = value.AsInteger();
    const double* floating = value.AsFloating();
    if (!integer && !floating)
        return std::nullopt;
    const std::string asterisks(field.length, '*');
    std::string digits;
    if (integer && field.decimals == 0) {
        digits = std::to_string(*integer);
    } else {
        const double number = integer ? static_cast<double>(*integer) : *floating;
        if (!std::isfinite(number))
            return asterisks;
        char text[400]; // the widest double has 309 digits before the point
        std::snprintf(text, sizeof text, "%.*f", field.decimals, number);
        digits = text;
    }
    if (digits.size() > static_cast<std::size_t>(field.length))
        return asterisks;
    return std::string(field.length - digits.size(), ' ') + digits;
}

// The default Date becomes eight blanks, the form that DecodeField reads back as the empty date.
// Any other date is printed zero-padded, and the first eight characters are kept.
std::optional<std::string> EncodeDate(const Value& value) {
    const Date* date = value.AsDate();
    if (!date)
        return std::nullopt;
    if (*date == Date{})
        return std::string(kDateLength, ' ');
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date->year, date->month, date->day);
    return std::string(text, kDateLength);
}

} // namespace

// The length is compared first, so the loop never indexes past either view's end.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

// A linear scan in header order: when two stored names match under SameName, the first one wins.
const StoredField* TableLayout::FindField(std::string_view name) const {
    for (const StoredField& field : fields)
        if (SameName(field.name, name))
            return &field;
    return nullptr;
}

// The name limit of 10 characters leaves the eleventh name byte for the zero terminator. For 'N',
// decimals must stay below length minus one, which leaves room for a digit and the point: length 5
// allows 0 to 3 decimals, since "9.999" fills five places.
bool IsValidFieldDefinition(const FieldDefinition& field) {
    if (field.name.empty() || field.name.size() >= kFieldNameLength)
        return false;
    for (char c : field.name)
        if (!IsNameCharacter(c))
            return false;
    switch (field.type) {
    case 'C':
        return field.length >= 1 && field.length <= 254 && field.decimals == 0;
    case 'N':
        return field.length >= 1 && field.length <= 20 && field.decimals >= 0 &&
               (field.decimals == 0 || field.decimals < field.length - 1);
    case 'L':
        return field.length == 1 && field.decimals == 0;
    case 'D':
        return field.length == kDateLength && field.decimals == 0;
    default:
        return false;
    }
}

// The header is 32 fixed bytes, 32 per field and one terminator, and the record starts at 1 for
// the deleted flag. Two fields of lengths 10 and 8 give a header of 97 and a record of 19. Both
// lengths are stored in two bytes.
std::string EncodeHeader(const std::vector<FieldDefinition>& fields, const Date& changed) {
    const std::size_t header_length = kFixedHeaderLength + kDescriptorLength * fields.size() + 1;
    const std::size_t record_length = std::accumulate(
        fields.begin(), fields.end(), std::size_t{1},
        [](std::size_t sum, const FieldDefinition& field) { return sum + field.length; });
    std::string header(header_length, '\0');
    header[0] = static_cast<char>(kDbase3Version);
    // A new table has no records, so the stamp carries a count of zero.
    header.replace(kChangeStampOffset, 7, EncodeChangeStamp(changed, 0));
    PutLittleEndian(header, kHeaderLengthOffset, static_cast<std::uint32_t>(header_length), 2);
    PutLittleEndian(header, kRecordLengthOffset, static_cast<std::uint32_t>(record_length), 2);
    header[kCodePageMarkOffset] = static_cast<char>(kCodePage1251Mark);
    std::size_t descriptor = kFixedHeaderLength;
    for (const FieldDefinition& field : fields) {
        // Name bytes past the name stay zero, which gives the terminator that DecodeHeader's
        // find('\0') relies on.
        for (std::size_t i = 0; i < field.name.size(); ++i)
            header[descriptor + i] = AsciiUpper(field.name[i]);
        header[descriptor + kFieldTypeOffset] = field.type;
        header[descriptor + kFieldLengthOffset] = static_cast<char>(field.length);
        header[descriptor + kFieldDecimalsOffset] = static_cast<char>(field.decimals);
        descriptor += kDescriptorLength;
    }
    // DecodeHeader stops its descriptor loop at this byte.
    header[descriptor] = kEndOfDescriptors;
    return header;
}

// The fixed header must hold at least 10 bytes; bytes 8 and 9 give the length.
std::size_t DecodeHeaderLength(std::string_view fixed_header) {
    return GetLittleEndian(fixed_header, kHeaderLengthOffset, 2);
}

// The size of header is taken as the header length, so the caller must pass exactly the bytes that
// DecodeHeaderLength announced. A header of only the fixed 32 bytes or less has room for no
// descriptor and is rejected.
std::optional<TableLayout> DecodeHeader(std::string_view header) {
    if (header.size() <= kFixedHeaderLength)
        return std::nullopt;
    TableLayout layout;
    layout.header_length = header.size();
    layout.record_length = GetLittleEndian(header, kRecordLengthOffset, 2);
    std::size_t offset = 1;
    for (std::size_t descriptor = kFixedHeaderLength;
         descriptor + kDescriptorLength <= header.size() && header[descriptor] != kEndOfDescriptors;
         descriptor += kDescriptorLength) {
        StoredField field;
        // When the 11 bytes hold no zero, find returns npos and the whole 11 bytes become the
        // name.
        const std::string_view name = header.substr(descriptor, kFieldNameLength);
        field.name = std::string(name.substr(0, name.find('\0')));
        // The type is upper-cased, so a lowercase type byte matches the 'N', 'L' and 'D' cases of
        // DecodeField.
        field.type = AsciiUpper(header[descriptor + kFieldTypeOffset]);
        field.length = static_cast<unsigned char>(header[descriptor + kFieldLengthOffset]);
        field.decimals = static_cast<unsigned char>(header[descriptor + kFieldDecimalsOffset]);
        field.offset = offset;
        offset += field.length;
        layout.fields.push_back(std::move(field));
    }
    // The running offset must end at the stored record length. With fields of 10 and 8, the
    // offsets are 1 and 11 and the end is 19, so a stored 19 passes. A header with no descriptors
    // is also refused.
    if (layout.fields.empty() || offset != layout.record_length)
        return std::nullopt;
    return layout;
}

// The year is stored as years since 1900 in one byte, so 2000 is stored as 100. The count lands
// three bytes into the stamp, the distance between the two header offsets.
std::string EncodeChangeStamp(const Date& changed, std::uint32_t record_count) {
    std::string stamp(7, '\0');
    stamp[0] = static_cast<char>(changed.year - 1900);
    stamp[1] = static_cast<char>(changed.month);
    stamp[2] = static_cast<char>(changed.day);
    PutLittleEndian(stamp, kRecordCountOffset - kChangeStampOffset, record_count, 4);
    return stamp;
}

std::uint32_t DecodeRecordCount(std::string_view four_bytes) {
    return GetLittleEndian(four_bytes, 0, 4);
}

// Conversion to std::int64_t truncates toward zero.
Value DecodeField(const FieldDefinition& field, std::string_view bytes) {
    switch (field.type) {
    case 'N': {
        const double number = ReadNumber(bytes);
        if (field.decimals == 0 && std::fabs(number) < kLargestInteger)
            return Value::Integer(static_cast<std::int64_t>(number));
        return Value::Floating(number);
    }
    case 'L':
        // True only when the first byte is T, t, Y or y; find_first_of returning 0 means the first
        // byte is in that set.
        return Value::Logical(bytes.find_first_of("TtYy") == 0);
    case 'D':
        return Value::OfDate(DecodeDate(bytes).value_or(Date{}));
    default:
        // The raw bytes are kept, including any trailing blanks.
        return Value::Text(std::string(bytes));
    }
}

std::optional<std::string> EncodeField(const FieldDefinition& field, const Value& value) {
    switch (field.type) {
    case 'N':
        return EncodeNumber(field, value);
    case 'L':
        if (const bool* logical = value.AsLogical())
            return std::string(1, *logical ? 'T' : 'F');
        return std::nullopt;
    case 'D':
        return EncodeDate(value);
    default:
        if (const std::string* text = value.AsText()) {
            // For a text field the result is always exactly field.length bytes: a longer text is
            // cut and a shorter one is padded with blanks.
            std::string bytes = text->substr(0, field.length);
            bytes.resize(field.length, ' ');
            return bytes;
        }
        return std::nullopt;
    }
}

} // namespace helpers
