/*
 * Tests the routine registry through a module of two routines, one that counts its arguments and
 * one that assigns through its first. The tests look the routines up by name, call them through
 * Call, and check the run-time error that an unknown name raises.
 */
#include "runtime/dispatch.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

// A module of this test, registered the way every module of the library registers.
Value CountArguments(const Arguments& arguments) {
    return Value::Integer(static_cast<std::int64_t>(arguments.size()));
}

// Assigns 42 to its first argument when the caller passed a variable.
Value AssignFirst(const Arguments& arguments) {
    // Arguments are numbered from 1. An argument passed by value ignores the assignment, so only a
    // reference argument sees the 42.
    Argument(arguments, 1).AssignThrough(Value::Integer(42));
    return Value();
}

constexpr NamedRoutine kTestRoutines[] = {
    {L"TESTCOUNT", CountArguments},
    {L"TESTASSIGN", AssignFirst},
};
const RoutineModule kTestModule(kTestRoutines);

TEST(Dispatch, RegisteredRoutinesAreFoundByNameInAnyCase) {
    EXPECT_EQ(FindRoutine(L"TESTCOUNT"), &CountArguments);
    EXPECT_EQ(FindRoutine(L"testCount"), &CountArguments);
    EXPECT_EQ(FindRoutine(L"TestAssign"), &AssignFirst);
    // A prefix of a registered name is no match, and neither is the empty name.
    EXPECT_EQ(FindRoutine(L"TESTCOUN"), nullptr);
    EXPECT_EQ(FindRoutine(L""), nullptr);

    // The entry holding no value still counts, so these three entries give 3.
    const Value counted = Call(L"testcount", {Value(), Value::Text("x"), Value::Integer(1)});
    ASSERT_NE(counted.AsInteger(), nullptr);
    EXPECT_EQ(*counted.AsInteger(), 3);
    EXPECT_EQ(*Call(L"TESTCOUNT").AsInteger(), 0);
}

TEST(Dispatch, ArgumentsByReferenceReachTheCallersVariables) {
    Value variable = Value::Text("before");
    Call(L"TESTASSIGN", {Value::Reference(variable)});
    ASSERT_NE(variable.AsInteger(), nullptr);
    EXPECT_EQ(*variable.AsInteger(), 42);

    Value by_value = Value::Text("kept");
    // The list holds a copy of by_value rather than a reference to it, so the variable keeps its
    // text.
    Call(L"TESTASSIGN", {by_value});
    EXPECT_EQ(*by_value.AsText(), "kept");
}

TEST(Dispatch, UnknownNameIsARunTimeError) {
    try {
        Call(L"NoSuchRoutine");
        ADD_FAILURE() << "no run-time error";
    } catch (const kit::Error& error) {
        EXPECT_EQ(error.subsystem(), L"BASE");
        EXPECT_EQ(error.subcode(), 1001);
        EXPECT_EQ(error.description(), L"Undefined function");
        EXPECT_EQ(error.operation(), L"NoSuchRoutine");
    }
}

} // namespace
} // namespace runtime
