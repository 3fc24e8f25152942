#pragma once
// The run time's two number texts: reading a number from the start of a text, and writing a
// whole number filled with zeros to a width.
#include <string>
#include <string_view>

namespace helpers {

// The number at the start of a text: blanks, tabs, carriage returns and line feeds skipped, then
// an optional sign, digits, at most one decimal point and digits. No number there reads as 0.
double ReadNumber(std::string_view text);

// The number rounded to a whole one, its digits right-aligned in the width with zeros to their
// left and a minus sign in the first place (-5 in width 4 gives "-005"); asterisks when it does
// not fit; a width below 1 counts as 10.
std::string ZeroFilled(double number, int width);

} // namespace helpers
