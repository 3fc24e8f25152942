/*
 * Implements the value type and the readings shared by the routine library. The makers place each
 * kind in the variant through the private in-place constructor. Every accessor reads through
 * Target, which follows one reference step. Reference walks any chain when the reference is made,
 * so that one step reaches the variable. Argument and Element share one lookup counted from 1,
 * which yields a static empty value out of range, so the readings give their defaults for
 * arguments that were not passed.
 */
#include "runtime/value.h"

#include <cmath>

namespace runtime {

namespace {
// Returned by reference for positions out of range, so it has to live as long as the program; it
// holds no value.
const Value kNoValue;
}

bool operator==(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

Value Value::Integer(std::int64_t number) {
    return Value(std::in_place, number);
}
Value Value::Floating(double number) {
    return Value(std::in_place, number);
}
Value Value::Text(std::string bytes) {
    return Value(std::in_place, std::move(bytes));
}
Value Value::Logical(bool logical) {
    return Value(std::in_place, logical);
}
Value Value::OfDate(Date date) {
    return Value(std::in_place, date);
}
Value Value::OfArray(Array elements) {
    return Value(std::in_place, std::move(elements));
}

// With a referring to b and b to c, Reference(a) stores &c, not &a.
Value Value::Reference(Value& variable) {
    // A reference to a reference names the variable at the end of the chain.
    Value* target = &variable;
    while (Value* const* next = std::get_if<Value*>(&target->content_))
        target = *next;
    return Value(std::in_place, target);
}

bool Value::IsNoValue() const {
    return std::holds_alternative<std::monostate>(Target().content_);
}

void Value::AssignThrough(Value value) const {
    if (Value* const* variable = std::get_if<Value*>(&content_))
        **variable = std::move(value);
}

const Value& Value::Target() const {
    if (Value* const* variable = std::get_if<Value*>(&content_))
        return **variable;
    return *this;
}

const Value& Argument(const Arguments& arguments, std::size_t n) {
    // Both n = 0 and n past the end give kNoValue; with three arguments, n = 3 gives arguments[2].
    return n >= 1 && n <= arguments.size() ? arguments[n - 1] : kNoValue;
}

const Value& Element(const Array& array, std::size_t n) {
    return Argument(array, n);
}

std::int32_t ReadInteger(const Value& value) {
    if (const std::int64_t* integer = value.AsInteger())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*integer));
    if (const double* floating = value.AsFloating()) {
        if (!std::isfinite(*floating))
            return 0;
        // The low 32 bits of the truncated number, also for numbers beyond 64 bits.
        double low = std::fmod(std::trunc(*floating), 4294967296.0);
        // fmod keeps the sign of the dividend, so -1.0 stays -1 here and becomes 4294967295, which
        // is -1 once cast to int32.
        if (low < 0)
            low += 4294967296.0;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
    }
    return 0;
}

std::int64_t ReadHandle(const Value& value) {
    if (const std::int64_t* integer = value.AsInteger())
        return *integer;
    if (const double* floating = value.AsFloating()) {
        // Only numbers inside the 64-bit range: 2^63 itself is the first one beyond it.
        constexpr double kBeyond = 9223372036854775808.0;
        const double whole = std::trunc(*floating);
        // 1e19 lies beyond the range and gives 0; -9223372036854775808.0 is still inside it.
        return whole >= -kBeyond && whole < kBeyond ? static_cast<std::int64_t>(whole) : 0;
    }
    return 0;
}

bool ReadLogical(const Value& value) {
    const bool* logical = value.AsLogical();
    return logical && *logical;
}

std::optional<std::string_view> ReadText(const Value& value) {
    const std::string* bytes = value.AsText();
    if (!bytes)
        return std::nullopt;
    const std::string_view text(*bytes);
    // "ab\0c" reads as "ab"; a text without a zero byte is read whole.
    return text.substr(0, text.find('\0'));
}

bool IsMissing(const Arguments& arguments, std::size_t n) {
    return Argument(arguments, n).IsNoValue();
}

} // namespace runtime
