#include "helpers/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace helpers {

namespace {

constexpr int kDefaultWidth = 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string LeftFilled(std::string digits, std::size_t length, char fill) {
    if (digits.size() < length)
        digits.insert(0, length - digits.size(), fill);
    return digits;
}

} // namespace

double ReadNumber(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return 0;
    std::size_t end = start;
    if (text[end] == '+' || text[end] == '-')
        ++end;
    bool point_seen = false;
    for (; end < text.size(); ++end) {
        if (text[end] == '.' && !point_seen)
            point_seen = true;
        else if (!IsDigit(text[end]))
            break;
    }
    // What strtod sees is only the sign, digits and point found above; a lone sign or point
    // reads as 0. The program keeps the C locale, so the point is the decimal point.
    return std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
}

std::string ZeroFilled(double number, int width) {
    const std::size_t places = width < 1 ? kDefaultWidth : width;
    const double whole = std::round(number);
    if (!std::isfinite(whole))
        return std::string(places, '*');
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", std::fabs(whole));
    const bool negative = whole < 0;
    const std::size_t needed = std::string_view(digits).size() + (negative ? 1 : 0);
    if (needed > places)
        return std::string(places, '*');
    return (negative ? "-" : "") + LeftFilled(digits, places - (negative ? 1 : 0), '0');
}

} // namespace helpers
