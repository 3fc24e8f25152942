/*
 * Tests the text routines, both through the run-time dispatcher by name and as C++ functions:
 * Russian upper and lower case in code page 1251, replacing every occurrence of a text, and
 * masking the bytes 0x1A and 0x00 in binary data and undoing it. Calls made through Call check the
 * results and also the run-time errors that come from wrong argument kinds. ExpectArgumentError
 * expects these errors as subsystem BASE with the description "Argument error". Byte and TextOf
 * build one-byte strings and read a text result, so each test case fits on one line.
 */
#include "helpers/text_routines.h"
#include "kit/error.h"
#include "runtime/dispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace helpers {
namespace {

using namespace runtime;

using namespace std::string_literals;

// The Russian letters in keyboard order: capital and lower-case byte of code page 1251.
constexpr unsigned char kLetterPairs[32][2] = {
    {0xC9, 0xE9}, {0xD6, 0xF6}, {0xD3, 0xF3}, {0xCA, 0xEA}, {0xC5, 0xE5}, {0xCD, 0xED},
    {0xC3, 0xE3}, {0xD8, 0xF8}, {0xD9, 0xF9}, {0xC7, 0xE7}, {0xD5, 0xF5}, {0xDA, 0xFA},
    {0xD4, 0xF4}, {0xDB, 0xFB}, {0xC2, 0xE2}, {0xC0, 0xE0}, {0xCF, 0xEF}, {0xD0, 0xF0},
    {0xCE, 0xEE}, {0xCB, 0xEB}, {0xC4, 0xE4}, {0xC6, 0xE6}, {0xDD, 0xFD}, {0xDF, 0xFF},
    {0xD7, 0xF7}, {0xD1, 0xF1}, {0xCC, 0xEC}, {0xC8, 0xE8}, {0xD2, 0xF2}, {0xDC, 0xFC},
    {0xC1, 0xE1}, {0xDE, 0xFE},
};

// The cast makes codes 0x80 to 0xFF one byte each. Code 0 gives a one-byte string that holds the
// zero byte, not an empty string.
std::string Byte(unsigned code) {
    return std::string(1, static_cast<char>(code));
}

// When the result is no text, this records a failure and returns the empty text. The test then
// goes on to compare instead of dereferencing null.
std::string TextOf(const Value& value) {
    EXPECT_NE(value.AsText(), nullptr);
    return value.AsText() ? *value.AsText() : std::string();
}

// Passes only when Call throws kit::Error with subsystem BASE and description "Argument error". A
// call that returns fails with the label. An exception of any other type escapes the test.
void ExpectArgumentError(const wchar_t* routine, const Arguments& arguments, const char* label) {
    try {
        Call(routine, arguments);
        ADD_FAILURE() << "no run-time error: " << label;
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.subsystem(), L"BASE") << label;
        EXPECT_EQ(error.description(), L"Argument error") << label;
    }
}

// Each of the 32 pairs is checked four ways. Each routine maps a letter of the other case to its
// own case and leaves a letter already in its case unchanged.
TEST(RussianCase, EveryLetterBothWays) {
    for (const auto& pair : kLetterPairs) {
        const std::string capital = Byte(pair[0]), lower = Byte(pair[1]);
        EXPECT_EQ(TextOf(Call(L"UPPERR", {Value::Text(lower)})), capital) << int(pair[1]);
        EXPECT_EQ(TextOf(Call(L"UPPERR", {Value::Text(capital)})), capital) << int(pair[0]);
        EXPECT_EQ(TextOf(Call(L"LOWERR", {Value::Text(capital)})), lower) << int(pair[0]);
        EXPECT_EQ(TextOf(Call(L"LOWERR", {Value::Text(lower)})), lower) << int(pair[1]);
    }
}

TEST(RussianCase, EveryOtherByteStaysAsItIs) {
    // Below 0xC0 lie Ё (0xA8), ё (0xB8), the Ukrainian and Belarusian letters, Latin letters,
    // digits and the control bytes, the zero byte among them.
    for (unsigned code = 0; code < 0xC0; ++code) {
        EXPECT_EQ(ToUpperRussian(Byte(code)), Byte(code)) << code;
        EXPECT_EQ(ToLowerRussian(Byte(code)), Byte(code)) << code;
    }
    // In each mixed text only the leading byte, which is at or above 0xC0, changes (0xE6 to 0xC6
    // and back). Every byte below 0xC0 around it passes through.
    EXPECT_EQ(ToUpperRussian("\xE6 \xB8 abc \xB3\xBF\xBA\xB4\xA2 09"),
              "\xC6 \xB8 abc \xB3\xBF\xBA\xB4\xA2 09");
    EXPECT_EQ(ToLowerRussian("\xC6 \xA8 ABC \xB2\xAF\xAA\xA5\xA1"),
              "\xE6 \xA8 ABC \xB2\xAF\xAA\xA5\xA1");
}

TEST(RussianCase, EmptyTextAndLengthKept) {
    EXPECT_EQ(TextOf(Call(L"UPPERR", {Value::Text("")})), "");
    EXPECT_EQ(TextOf(Call(L"LOWERR", {Value::Text("")})), "");
    // All 256 bytes, the zero byte among them, come back as 256 bytes, so neither routine drops or
    // adds bytes.
    std::string every_byte;
    for (unsigned code = 0; code < 256; ++code)
        every_byte += static_cast<char>(code);
    EXPECT_EQ(ToUpperRussian(every_byte).size(), 256u);
    EXPECT_EQ(ToLowerRussian(every_byte).size(), 256u);
    // Raising after lowering gives the same as raising alone, so lowering maps each letter onto
    // one that raising sends back to the same capital.
    EXPECT_EQ(ToUpperRussian(ToLowerRussian(every_byte)), ToUpperRussian(every_byte));
}

// Both routines take an empty array as the empty text, and the routine name is matched without
// regard to case ("lowerr"). A number, a logical, a date, no value, no argument at all, or a
// non-empty array is an argument error.
TEST(RussianCase, OnlyTextsAndTheEmptyArrayAreTaken) {
    EXPECT_EQ(TextOf(Call(L"UPPERR", {Value::OfArray({})})), "");
    EXPECT_EQ(TextOf(Call(L"lowerr", {Value::OfArray({})})), "");
    for (const wchar_t* routine : {L"UPPERR", L"LOWERR"}) {
        ExpectArgumentError(routine, {Value::Integer(5)}, "number");
        ExpectArgumentError(routine, {Value::Logical(true)}, "logical");
        ExpectArgumentError(routine, {Value::OfDate({2020, 1, 1})}, "date");
        ExpectArgumentError(routine, {Value()}, "no value");
        ExpectArgumentError(routine, {}, "missing");
        ExpectArgumentError(routine, {Value::OfArray({Value::Text("a")})}, "array");
    }
}

TEST(ReplaceAll, LeftToRightWithoutOverlap) {
    // Each case is text, search, replacement and expected result. Scanning resumes after each
    // match, so "aaaa" with "aa" gives "bb", and "aaa" gives "ba" with the leftover "a" kept. An
    // empty search text, or one longer than the text, changes nothing. The s suffix keeps the zero
    // byte, so it is searched for like any other byte.
    struct Case {
        std::string text, search, replacement, expected;
    } cases[] = {
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "b", "ba"},
        {"aXa", "a", "aa", "aaXaa"}, // what a replacement put in is not scanned again
        {"abc", "", "x", "abc"},
        {"ab", "abc", "x", "ab"},
        {"", "a", "x", ""},
        {"a.b.c", ".", "", "abc"},
        {"a\0b"s, "\0"s, "<0>", "a<0>b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected)
            << c.text << " / " << c.search;
}

TEST(Masking, RoundTrip) {
    // A plain literal would end at the zero byte; the s suffix keeps all four bytes.
    const std::string binary = "A\x1A\0B"s;
    const Value masked =
        Call(L"MASKBINDATA", {Value::Text(binary), Value::Text("M1"), Value::Text("M0")});
    // The second argument replaces 0x1A and the third replaces 0x00: "A", 0x1A, 0x00, "B" becomes
    // "A", "M1", "M0", "B".
    EXPECT_EQ(TextOf(masked), "AM1M0B");
    EXPECT_EQ(TextOf(Call(L"UNMASKBINDATA", {masked, Value::Text("M1"), Value::Text("M0")})),
              binary);

    // With the 256 bytes in ascending order, neither braced mask can arise from the input itself,
    // so unmasking finds only what masking put in.
    std::string every_byte;
    for (unsigned code = 0; code < 256; ++code)
        every_byte += static_cast<char>(code);
    EXPECT_EQ(
        UnmaskBinaryBytes(MaskBinaryBytes(every_byte, "{~1A~}", "{~00~}"), "{~1A~}", "{~00~}"),
        every_byte);
}

TEST(Masking, EmptyOrMissingMasks) {
    // An empty mask drops the byte it stands for: "A", 0x1A, 0x1A, "B", 0x00 with the masks "" and
    // "0" gives "AB0".
    EXPECT_EQ(MaskBinaryBytes("A\x1A\x1A"
                              "B\0"s,
                              "", "0"),
              "AB0");
    // Here the zero byte's mask is empty, so it vanishes while 0x1A becomes "1": "A1BC".
    EXPECT_EQ(MaskBinaryBytes("A\x1A"
                              "B\0C"s,
                              "1", ""),
              "A1BC");
    // Masks that are no texts are empty replacements.
    EXPECT_EQ(TextOf(Call(L"MASKBINDATA", {Value::Text("A\x1A"
                                                       "B\0C"s),
                                           Value::Integer(1)})),
              "ABC");
    // An empty search text changes nothing in its step.
    EXPECT_EQ(UnmaskBinaryBytes("A1B0", "", "0"), "A1B\0"s);
    EXPECT_EQ(UnmaskBinaryBytes("A1B0", "1", ""), "A\x1A"
                                                  "B0");
}

// Text in the input that equals a mask is left as it is. After masking, it cannot be told apart
// from a masked 0x1A, and unmasking turns both into 0x1A.
TEST(Masking, NothingIsEscaped) {
    const std::string masked = MaskBinaryBytes("M1 and \x1A", "M1", "M0");
    EXPECT_EQ(masked, "M1 and M1");
    EXPECT_EQ(UnmaskBinaryBytes(masked, "M1", "M0"), "\x1A and \x1A");
}

// Both directions handle 0x1A first. Masking turns 0x1A into "X", zero, "Y", then replaces that
// zero with "ZZ", giving "XZZY". Unmasking finds no "X", zero, "Y" to turn back, then turns "ZZ"
// into zero. The result is the first mask, not 0x1A.
TEST(Masking, MaskHoldingTheZeroByteIsRewrittenByTheSecondStep) {
    const std::string masked = MaskBinaryBytes("\x1A", "X\0Y"s, "ZZ");
    EXPECT_EQ(masked, "XZZY");
    EXPECT_EQ(UnmaskBinaryBytes(masked, "X\0Y"s, "ZZ"), "X\0Y"s);
}

// Masking the zero byte gives "<#>". Unmasking first replaces the 0x1A mask "#" inside it, so "<",
// 0x1A, ">" comes back instead of the zero byte.
TEST(Masking, MaskInsideTheOtherIsBrokenUpByTheFirstStep) {
    const std::string masked = MaskBinaryBytes("\0"s, "#", "<#>");
    EXPECT_EQ(masked, "<#>");
    EXPECT_EQ(UnmaskBinaryBytes(masked, "#", "<#>"), "<\x1A>");
}

// The data must be a text in both directions. When unmasking, both masks must also be present and
// must be texts, whereas MASKBINDATA takes a mask of another kind, or a missing one, as the empty
// text.
TEST(Masking, WrongKindsAreRunTimeErrors) {
    ExpectArgumentError(L"MASKBINDATA", {Value::Integer(1), Value::Text("a"), Value::Text("b")},
                        "masked number");
    ExpectArgumentError(L"MASKBINDATA", {}, "nothing to mask");
    ExpectArgumentError(L"UNMASKBINDATA", {Value(), Value::Text("a"), Value::Text("b")},
                        "unmasked no value");
    ExpectArgumentError(L"UNMASKBINDATA", {Value::Text("x"), Value::Integer(1), Value::Text("b")},
                        "mask 1A a number");
    ExpectArgumentError(L"UNMASKBINDATA", {Value::Text("x"), Value::Text("a")}, "mask 00 missing");
}

} // namespace
} // namespace helpers
