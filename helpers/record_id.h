#pragma once
// Record identifiers made from the date and the time of day.
#include "runtime/value.h"

#include <string>
#include <string_view>

namespace helpers {

// The prefix, the last digit of the year, the day of the year in three digits and the whole
// tenths of a second since midnight in six digits: "A" on 16 April 2020 at 12:00 gives
// "A0107432000".
std::string RecordId(std::string_view prefix, const runtime::Date& date,
                     int milliseconds_since_midnight);

} // namespace helpers
