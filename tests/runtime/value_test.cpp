/*
 * Tests the helpers a routine reads its arguments with. Positions are numbered from 1, and absent
 * positions read as no value. References read and assign through to the caller's variable. The
 * integer, handle, text and logical readers each give a fixed result for every other kind of
 * value.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace runtime {
namespace {

TEST(Value, MissingArgumentsAndElementsAreNoValue) {
    const Arguments arguments = {Value::Integer(1), Value()};
    EXPECT_FALSE(Argument(arguments, 1).IsNoValue());
    EXPECT_TRUE(Argument(arguments, 2).IsNoValue());
    // A position past the end reads the same as an entry that holds no value.
    EXPECT_TRUE(Argument(arguments, 3).IsNoValue());
    EXPECT_TRUE(Argument({}, 1).IsNoValue());

    const Array array = {Value::Text("first"), Value::Text("second")};
    EXPECT_EQ(*Element(array, 1).AsText(), "first");
    EXPECT_EQ(*Element(array, 2).AsText(), "second");
    // Elements are numbered from 1 as well, so 0 lies outside the array.
    EXPECT_TRUE(Element(array, 0).IsNoValue());
    EXPECT_TRUE(Element(array, 3).IsNoValue());
}

TEST(Value, ReferenceReadsAndAssignsTheCallersVariable) {
    Value variable = Value::Text("before");
    Value reference = Value::Reference(variable);
    ASSERT_TRUE(reference.IsReference());
    EXPECT_EQ(*reference.AsText(), "before");

    reference.AssignThrough(Value::Integer(7));
    ASSERT_NE(variable.AsInteger(), nullptr);
    EXPECT_EQ(*variable.AsInteger(), 7);
    EXPECT_EQ(ReadInteger(reference), 7);

    // Assigning through a chain of references reaches the variable at its end. The inner reference
    // reads through to that variable, so it then shows no value too.
    const Value reference_to_reference = Value::Reference(reference);
    reference_to_reference.AssignThrough(Value());
    EXPECT_TRUE(variable.IsNoValue());
    EXPECT_TRUE(reference.IsNoValue());
}

TEST(Value, AssigningThroughAValuePassedByValueChangesNothing) {
    const Value by_value = Value::Text("kept");
    by_value.AssignThrough(Value::Integer(1));
    EXPECT_EQ(*by_value.AsText(), "kept");
}

// The cases expect a floating value to be truncated toward zero and then cut to its low 32 bits as
// a signed number. For example, 1e15 + 3 is 0x38D7EA4C68003, whose low 32 bits 0xA4C68003 read as
// -1530494973. Values past 64 bits, NaN, and every kind other than integer and floating give 0.
TEST(Value, ReadIntegerCutsToTheLow32Bits) {
    struct Case {
        const char* label;
        Value value;
        std::int32_t expected;
    } cases[] = {
        {"integer", Value::Integer(42), 42},
        {"negative integer", Value::Integer(-42), -42},
        {"2^32 + 7", Value::Integer((std::int64_t{1} << 32) + 7), 7},
        {"0xFFFFFFFF", Value::Integer(0xFFFFFFFF), -1},
        {"2^31", Value::Integer(std::int64_t{1} << 31), INT32_MIN},
        {"3.9", Value::Floating(3.9), 3},
        {"-3.9", Value::Floating(-3.9), -3},
        {"2^32 + 5.5", Value::Floating(4294967301.5), 5},
        {"-2^32 - 1", Value::Floating(-4294967297.0), -1},
        {"1e15 + 3", Value::Floating(1e15 + 3), -1530494973},
        {"beyond 64 bits", Value::Floating(1e30), 0},
        {"NaN", Value::Floating(std::nan("")), 0},
        {"text", Value::Text("12"), 0},
        {"logical", Value::Logical(true), 0},
        {"date", Value::OfDate({2020, 1, 1}), 0},
        {"array", Value::OfArray({Value::Integer(3)}), 0},
        {"no value", Value(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadInteger(c.value), c.expected) << c.label;
}

// Unlike ReadInteger, a handle keeps the whole 64-bit truncation, so 4294967301.9 stays 4294967301
// and -12 stays negative. 1e19 is past the signed 64-bit range and gives 0.
TEST(Value, ReadHandleKeepsAll64Bits) {
    struct Case {
        const char* label;
        Value value;
        std::int64_t expected;
    } cases[] = {
        {"small handle", Value::Integer(0x1234), 0x1234},
        {"above 32 bits", Value::Integer(0x7FF6'1234'5678), 0x7FF6'1234'5678},
        {"sign-extended 32-bit handle", Value::Integer(-12), -12},
        {"floating, truncated", Value::Floating(4294967301.9), 4294967301},
        {"negative floating", Value::Floating(-2.5), -2},
        {"beyond 64 bits", Value::Floating(1e19), 0},
        {"NaN", Value::Floating(std::nan("")), 0},
        {"text", Value::Text("12"), 0},
        {"logical", Value::Logical(true), 0},
        {"no value", Value(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadHandle(c.value), c.expected) << c.label;
}

// Position 4 was never passed. Positions 2 and 3 were passed but hold no value, one directly and
// one through the reference.
TEST(Value, MissingIsAnArgumentNotPassedOrHoldingNoValue) {
    Value empty_variable;
    const Arguments arguments = {Value::Integer(0), Value(), Value::Reference(empty_variable)};
    EXPECT_FALSE(IsMissing(arguments, 1));
    EXPECT_TRUE(IsMissing(arguments, 2));
    EXPECT_TRUE(IsMissing(arguments, 3)) << "a variable holding no value";
    EXPECT_TRUE(IsMissing(arguments, 4));
}

TEST(Value, ReadTextGivesTheBytesUpToTheFirstZero) {
    using namespace std::string_literals;
    EXPECT_EQ(ReadText(Value::Text("C:\\")), "C:\\");
    EXPECT_EQ(ReadText(Value::Text("")), "");
    // The std::string literal keeps the zero byte inside the text, so this checks that reading
    // stops there.
    EXPECT_EQ(ReadText(Value::Text("ab\0cd"s)), "ab");
    EXPECT_EQ(ReadText(Value::Text("\xCC\xE5\xF2\xEA\xE0")), "\xCC\xE5\xF2\xEA\xE0");
    Value variable = Value::Text("through");
    EXPECT_EQ(ReadText(Value::Reference(variable)), "through");
    // Any kind other than text gives no result rather than an empty string, while text read
    // through a reference still counts.
    EXPECT_EQ(ReadText(Value::Integer(1)), std::nullopt);
    EXPECT_EQ(ReadText(Value::OfArray({Value::Text("a")})), std::nullopt);
    EXPECT_EQ(ReadText(Value()), std::nullopt);
}

TEST(Value, ReadLogicalIsTrueOnlyForTrue) {
    EXPECT_TRUE(ReadLogical(Value::Logical(true)));
    EXPECT_FALSE(ReadLogical(Value::Logical(false)));
    EXPECT_FALSE(ReadLogical(Value::Integer(1)));
    EXPECT_FALSE(ReadLogical(Value::Text("T")));
    EXPECT_FALSE(ReadLogical(Value()));
}

} // namespace
} // namespace runtime
