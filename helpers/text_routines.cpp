#include "helpers/text_routines.h"

#include "runtime/dispatch.h"
#include "runtime/errors.h"

namespace helpers {

namespace {

using runtime::Argument;
using runtime::Arguments;
using runtime::Array;
using runtime::Value;

// Capitals and lower-case Russian letters of code page 1251 are two blocks 0x20 apart.
constexpr unsigned char kFirstCapital = 0xC0;
constexpr unsigned char kFirstLowerCase = 0xE0;
constexpr unsigned char kLettersPerCase = 32;
constexpr char kCtrlZ = 0x1A;
constexpr char kZero = 0x00;

std::string ShiftLetters(std::string_view text, unsigned char from_first, unsigned char to_first) {
    std::string shifted(text);
    for (char& byte : shifted) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= from_first && code - from_first < kLettersPerCase)
            byte = static_cast<char>(to_first + (code - from_first));
    }
    return shifted;
}

// The text that the case routines read: the run time's length operation refuses all else.
std::string_view CaseArgument(const Arguments& arguments) {
    const Value& text = Argument(arguments, 1);
    if (const std::string* bytes = text.AsText())
        return *bytes;
    if (const Array* array = text.AsArray(); array && array->empty())
        return {};
    throw runtime::ArgumentError(L"LEN");
}

const std::string& TextArgument(const Arguments& arguments, std::size_t n) {
    if (const std::string* bytes = Argument(arguments, n).AsText())
        return *bytes;
    throw runtime::ArgumentError(L"STRTRAN");
}

// A replacement that is not a text counts as the empty text.
std::string_view ReplacementArgument(const Arguments& arguments, std::size_t n) {
    const std::string* bytes = Argument(arguments, n).AsText();
    return bytes ? std::string_view(*bytes) : std::string_view();
}

} // namespace

std::string ToUpperRussian(std::string_view text) {
    return ShiftLetters(text, kFirstLowerCase, kFirstCapital);
}

std::string ToLowerRussian(std::string_view text) {
    return ShiftLetters(text, kFirstCapital, kFirstLowerCase);
}

std::string ReplaceAll(std::string_view text, std::string_view search,
                       std::string_view replacement) {
    if (search.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t scan = 0;
    for (std::size_t found = text.find(search); found != std::string_view::npos;
         found = text.find(search, scan)) {
        result.append(text.substr(scan, found - scan)).append(replacement);
        scan = found + search.size();
    }
    return result.append(text.substr(scan));
}

std::string MaskBinaryBytes(std::string_view text, std::string_view mask_1a,
                            std::string_view mask_00) {
    return ReplaceAll(ReplaceAll(text, {&kCtrlZ, 1}, mask_1a), {&kZero, 1}, mask_00);
}

std::string UnmaskBinaryBytes(std::string_view text, std::string_view mask_1a,
                              std::string_view mask_00) {
    return ReplaceAll(ReplaceAll(text, mask_1a, {&kCtrlZ, 1}), mask_00, {&kZero, 1});
}

namespace {

// UPPERR(text), LOWERR(text): a text, or an empty array (the empty text); anything else is a
// run-time argument error.
Value Upperr(const Arguments& arguments) {
    return Value::Text(ToUpperRussian(CaseArgument(arguments)));
}

Value Lowerr(const Arguments& arguments) {
    return Value::Text(ToLowerRussian(CaseArgument(arguments)));
}

// MASKBINDATA(text, mask 1A, mask 00): a mask that is not a text removes its bytes.
Value MaskBinData(const Arguments& arguments) {
    return Value::Text(MaskBinaryBytes(TextArgument(arguments, 1),
                                       ReplacementArgument(arguments, 2),
                                       ReplacementArgument(arguments, 3)));
}

// UNMASKBINDATA(text, mask 1A, mask 00): the text and both masks must be texts.
Value UnmaskBinData(const Arguments& arguments) {
    return Value::Text(UnmaskBinaryBytes(TextArgument(arguments, 1), TextArgument(arguments, 2),
                                         TextArgument(arguments, 3)));
}

constexpr runtime::NamedRoutine kRoutines[] = {
    {L"UPPERR", Upperr},
    {L"LOWERR", Lowerr},
    {L"MASKBINDATA", MaskBinData},
    {L"UNMASKBINDATA", UnmaskBinData},
};
const runtime::RoutineModule kModule(kRoutines);

} // namespace

} // namespace helpers
