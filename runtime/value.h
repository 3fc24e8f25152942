#pragma once
// Values of the routine library's calling convention: the positional arguments a routine
// receives and the one result it gives back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace runtime {

// A calendar date; all zero is the empty date.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};
bool operator==(const Date& a, const Date& b);

class Value;
using Array = std::vector<Value>;
using Arguments = std::vector<Value>;

// No value, a number (integer or floating), a text of 8-bit bytes, a logical, a date, an array,
// or a reference to a caller's variable. Every reading goes through a reference to the variable.
class Value {
  public:
    Value() = default; // no value
    static Value Integer(std::int64_t number);
    static Value Floating(double number);
    static Value Text(std::string bytes);
    static Value Logical(bool logical);
    static Value OfDate(Date date);
    static Value OfArray(Array elements);
    // The caller's variable itself: it must outlive the reference.
    static Value Reference(Value& variable);

    bool IsNoValue() const;
    bool IsNumber() const { return AsInteger() || AsFloating(); }
    // Each gives nullptr when the value is of another kind.
    const std::int64_t* AsInteger() const { return std::get_if<std::int64_t>(&Target().content_); }
    const double* AsFloating() const { return std::get_if<double>(&Target().content_); }
    const std::string* AsText() const { return std::get_if<std::string>(&Target().content_); }
    const bool* AsLogical() const { return std::get_if<bool>(&Target().content_); }
    const Date* AsDate() const { return std::get_if<Date>(&Target().content_); }
    const Array* AsArray() const { return std::get_if<Array>(&Target().content_); }

    bool IsReference() const { return std::holds_alternative<Value*>(content_); }
    // Gives the referenced variable a new value; a value passed by value is left unchanged.
    void AssignThrough(Value value) const;

  private:
    template <typename Content>
    explicit Value(std::in_place_t, Content content) : content_(std::move(content)) {}
    const Value& Target() const;

    std::variant<std::monostate, std::int64_t, double, std::string, bool, Date, Array, Value*>
        content_;
};

// Argument n, counted from 1; an argument the caller did not pass is no value.
const Value& Argument(const Arguments& arguments, std::size_t n);
// Element n of an array, counted from 1.
const Value& Element(const Array& array, std::size_t n);

// Readings shared by the whole routine library:
// an integer gives its low 32 bits, a floating number is truncated toward zero and then cut to
// 32 bits the same way, anything else gives 0;
std::int32_t ReadInteger(const Value& value);
// a handle is 64 bits wide in this build: an integer gives its whole value, a floating number
// is truncated toward zero (0 beyond 64 bits), anything else gives 0;
std::int64_t ReadHandle(const Value& value);
// only the logical true is true;
bool ReadLogical(const Value& value);
// a text gives its bytes up to the first zero byte (the platform reads no further), anything
// else gives no text;
std::optional<std::string_view> ReadText(const Value& value);
// an argument that the caller did not pass, or that holds no value.
bool IsMissing(const Arguments& arguments, std::size_t n);

} // namespace runtime
