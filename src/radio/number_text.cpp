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
    char buf[40];  // "d.ddddddddddddddde-308"
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 15);
    std::string_view text(buf, end - buf);
    std::size_t e = text.find('e');
    digits.assign(1, text[0]);
    digits.append(text.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = 0;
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
    if (value == 0 || !std::isfinite(value)) return " 0";
    std::string digits;
    int exponent;
    significantDigits(value, digits, exponent);
    std::string text = value < 0 ? "-" : " ";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        text += '.';
        text.append(-exponent - 1, '0');
        text += digits;
    } else if (exponent + 1 >= count) {
        text += digits;
        text.append(exponent + 1 - count, '0');
    } else {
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
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace radio
