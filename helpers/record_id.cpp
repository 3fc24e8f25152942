/*
 * Builds record identifiers from a prefix, the date and the time of day, counting the day of the
 * year itself.
 */
#include "helpers/record_id.h"

#include "helpers/number_text.h"

namespace helpers {

using runtime::Date;

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfYear(const Date& date) {
    static const int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // The leap day counts only after February: 1 March 2020 gives 59 + 1 + 1 = 61.
    const bool after_leap_day = date.month > 2 && IsLeapYear(date.year);
    return kDaysBeforeMonth[date.month - 1] + date.day + (after_leap_day ? 1 : 0);
}

} // namespace

std::string RecordId(std::string_view prefix, const Date& date, int milliseconds_since_midnight) {
    // Only the year's last digit is used: 2020 gives "0".
    const std::string year = std::to_string(date.year);
    // Both fields always fit: at most 366 days and 863999 tenths.
    return std::string(prefix) + year.back() + ZeroFilled(DayOfYear(date), 3) +
           ZeroFilled(milliseconds_since_midnight / 100, 6);
}

} // namespace helpers
