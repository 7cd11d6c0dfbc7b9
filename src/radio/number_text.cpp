/*
 * Turns numbers into text and back without the locale. Writing a real first reduces it to its
 * significant digits and a decimal exponent, then places the point by hand. Reading a real checks
 * the form of the whole token before converting it, while fixed decimals are read and written in
 * whole units, with no floating point in between.
 */
#include "radio/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace radio {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of |value| rounded to 16 significant digits, without trailing
// zeros, and the decimal exponent of the first digit: 450.0125 gives
// ("4500125", 2), 0.05 gives ("5", -2). value must be finite and not 0.
void significantDigits(double value, std::string& digits, int& exponent) {
    // The longest text has 22 characters: a digit, the point, 15 digits and a three-digit exponent
    // with its "e" and sign. The conversion therefore always fits.
    char buf[40];  // "d.ddddddddddddddde-308"
    // Precision 15 counts the digits after the point, which makes 16 significant digits with the
    // one before it. The sign is dropped here and written by the caller.
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 15);
    std::string_view text(buf, end - buf);
    std::size_t e = text.find('e');
    digits.assign(1, text[0]);
    // Skips the first digit and the point and takes what stands before the "e".
    digits.append(text.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = 0;
    // from_chars accepts a minus sign but no plus sign, so a "+" is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, exponent);
}

}  // namespace

std::string integerText(long long value) {
    std::string text = value < 0 ? "-" : " ";
    // Negate in unsigned arithmetic so that the most negative value works too.
    unsigned long long magnitude = value < 0 ? 0 - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    text += std::to_string(magnitude);
    return text;
}

std::string realText(double value) {
    // Zero has no first significant digit to place. The comparison also catches -0.0, which is
    // thus written without a minus sign.
    if (value == 0 || !std::isfinite(value)) return " 0";
    std::string digits;
    int exponent;
    significantDigits(value, digits, exponent);
    std::string text = value < 0 ? "-" : " ";
    const int count = static_cast<int>(digits.size());
    // The value is below 1, so zeros fill the gap after the point: 0.05 has digits "5" and
    // exponent -2, which needs one zero and gives ".05".
    if (exponent < 0) {
        text += '.';
        text.append(-exponent - 1, '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        // All digits stand before the point, and zeros fill up to the units: 800 has digits "8"
        // and exponent 2, so two zeros follow.
        text += digits;
        text.append(exponent + 1 - count, '0');
    } else {
        // The point falls among the digits: "4500125" with exponent 2 splits after three digits
        // into "450.0125".
        text += digits.substr(0, exponent + 1);
        text += '.';
        text += digits.substr(exponent + 1);
    }
    return text;
}

std::string integerItem(long long value) {
    return integerText(value) + " ";
}

std::string realItem(double value) {
    return realText(value) + " ";
}

// The form is checked by hand first because from_chars alone would also take "inf" and "nan".
std::optional<double> parseNumber(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    const std::size_t start = i;
    std::size_t mantissaDigits = 0;
    while (i < token.size() && isDigit(token[i])) ++i, ++mantissaDigits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && isDigit(token[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < token.size() && isDigit(token[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != token.size()) return std::nullopt;

    // from_chars takes no sign before the number; it was taken off above.
    double value = 0;
    auto [end, ec] = std::from_chars(token.data() + start, token.data() + token.size(), value,
                                     std::chars_format::general);
    // A well-formed number can still fail here when it is out of range, such as "1e999".
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> parseFixedDecimal(std::string_view text, int places) {
    // The limit is tested after each digit, so units never grows past about 10^13 and cannot
    // overflow, however long the text is.
    constexpr long long limit = 1'000'000'000'000;
    const std::size_t point = text.find('.');
    // Without a point, find gives npos and substr takes the whole text.
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    long long units = 0;
    for (char c : whole) {
        if (!isDigit(c)) return std::nullopt;
        units = units * 10 + (c - '0');
        if (units > limit) return std::nullopt;
    }
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        // A second point is refused here too, since it is no digit.
        if (!isDigit(c) || (static_cast<int>(i) >= places && c != '0')) return std::nullopt;
    }
    for (int i = 0; i < places; ++i) {
        // Missing places count as zeros: "450.0125" with 6 places reads the fraction as 012500.
        const char c = static_cast<std::size_t>(i) < fraction.size() ? fraction[i] : '0';
        units = units * 10 + (c - '0');
        if (units > limit) return std::nullopt;
    }
    return units;
}

// units must not be negative, as a minus sign would be counted as a digit when the point is
// placed.
std::string fixedDecimalText(long long units, int places) {
    std::string digits = std::to_string(units);
    if (places == 0) return digits;
    // Pads so that at least one digit stands before the point: 6250 with 6 places becomes
    // "0006250" and then "0.006250".
    if (digits.size() <= static_cast<std::size_t>(places))
        digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    return digits;
}

}  // namespace radio
