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

// The decimal texts of exchanged lists, as whole numbers of their last place:
// with 6 places "450.0125" is 450012500 (Hz of a frequency in MHz), with 1
// place "88.5" is 885. The text is digits with at most one point and at least
// one digit; no sign, no blanks, no exponent. Further places are taken only
// when they are zeros ("88.50"). Empty when the text is no such number, has
// more places than that, or is larger than 10^12 units.
std::optional<long long> parseFixedDecimal(std::string_view text, int places);

// The text of such a number with exactly that many places: "450.012500", "5.00".
std::string fixedDecimalText(long long units, int places);

}  // namespace radio
