#pragma once
// The number text of data files, the printed report and the dialogs: a sign
// character (a blank for zero and positive values, "-" for negative ones)
// followed by the digits. Data files add one trailing blank to each item.
// Reals are rounded to 16 significant digits and written positionally: no
// exponent, no trailing zeros of the fraction, no point without a fraction,
// no "0" before the point (".5"). The texts do not depend on the locale.

#include <optional>
#include <string>
#include <string_view>

namespace radio {

// " 800", "-5", " 0".
std::string integerText(long long value);

// " 450.0125", " 136", " .5", "-.25", " 0". A value that is not finite, which
// no field should hold, is written as 0 so that the text stays readable.
std::string realText(double value);

// The data file forms: the texts above followed by one blank (" 1 ", " .5 ").
std::string integerItem(long long value);
std::string realItem(double value);

// Reads a whole token as a decimal number: an optional sign, digits with an
// optional point (at least one digit), and an optional exponent ("E" or "e",
// an optional sign, digits). Nothing else is accepted: no blanks, no "inf",
// "nan" or hexadecimal forms. Empty when the token is no such number or its
// value is outside the range of a double.
std::optional<double> parseNumber(std::string_view token);

}  // namespace radio
