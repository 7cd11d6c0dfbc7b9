/*
 * Pins the exact text of integers, reals and fixed decimals, and what the two parsers accept and
 * refuse. Besides tables of single cases, some tests write a value and read it back, which ties
 * each writer to its parser. The extremes of long long and double are covered because digit counts
 * and sign handling are most likely to break there.
 */
#include "radio/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace radio {
namespace {

TEST(NumberTextTest, Integers) {
    EXPECT_EQ(integerText(1), " 1");
    EXPECT_EQ(integerText(800), " 800");
    EXPECT_EQ(integerText(0), " 0");
    EXPECT_EQ(integerText(-5), "-5");
    EXPECT_EQ(integerText(32767), " 32767");
    EXPECT_EQ(integerText(-32768), "-32768");
    // The magnitude of this value does not fit in a long long, so a plain negation would overflow.
    EXPECT_EQ(integerText(std::numeric_limits<long long>::min()), "-9223372036854775808");
    EXPECT_EQ(integerItem(1), " 1 ");
    EXPECT_EQ(integerItem(-200), "-200 ");
}

TEST(NumberTextTest, Reals) {
    struct Case {
        double value;
        const char* text;
    };
    // The cases cover the three places the point can take: before all digits (.05), among them
    // (136.5) and after them (136), as well as rounding at the sixteenth digit.
    const Case cases[] = {
        {450.0125, " 450.0125"},
        {136, " 136"},
        {136.5, " 136.5"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {8.5, " 8.5"},
        {-0.25, "-.25"},
        {-2.5, "-2.5"},
        {0.05, " .05"},
        {175.0001, " 175.0001"},
        {511.9999, " 511.9999"},
        {0.1 + 0.2, " .3"},                           // 0.30000000000000004 has 17 digits
        {1.0 / 3, " .3333333333333333"},              // 16 significant digits
        {0.12345678901234568, " .1234567890123457"},  // rounded, not cut
        {123456789.0123456, " 123456789.0123456"},
        {1e20, " 100000000000000000000"},  // no exponent
        {1e-5, " .00001"},
        {1.2345678901234598, " 1.23456789012346"},  // the rounding carry drops zeros
        {12345678901234567.0, " 12345678901234570"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(realText(c.value), c.text) << c.value;
        // The data file form must be the same text with just one blank added.
        EXPECT_EQ(realItem(c.value), std::string(c.text) + " ") << c.value;
    }
}

TEST(NumberTextTest, NonFiniteRealsAreWrittenAsZero) {
    EXPECT_EQ(realText(std::numeric_limits<double>::infinity()), " 0");
    EXPECT_EQ(realText(-std::numeric_limits<double>::infinity()), " 0");
    EXPECT_EQ(realText(std::nan("")), " 0");
}

TEST(NumberTextTest, ExtremeRealsStayPositional) {
    std::string big = realText(std::numeric_limits<double>::max());
    // One sign blank and 309 digits, since the largest double is about 1.8 times 10^308.
    EXPECT_EQ(big.size(), 1u + 309u);
    // The sign blank and the 16 significant digits, the last one rounded up from
    // 1.7976931348623157; the rest of the text is filled with zeros.
    EXPECT_EQ(big.substr(0, 17), " 1797693134862316");
    std::string tiny = realText(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.substr(0, 3), " .0");
    // The first nonzero digit follows the blank, the point and 323 zeros, because the smallest
    // double is about 4.9 times 10^-324.
    EXPECT_EQ(tiny.find_first_not_of(" .0"), 1u + 1u + 323u);
    // Even here 16 digits are enough to read the same double back. The blank is cut off because
    // the parser takes none.
    EXPECT_EQ(parseNumber(tiny.substr(1)), std::numeric_limits<double>::denorm_min());
}

TEST(NumberTextTest, ParseAcceptsDecimalNumbers) {
    struct Case {
        const char* token;
        double value;
    };
    // Forms that realText never writes are accepted as well: a plus sign, leading zeros, a point
    // at the end and exponents.
    const Case cases[] = {
        {"1", 1},        {"800", 800},  {"-5", -5},       {"+7", 7},
        {".5", 0.5},     {"8.5", 8.5},  {"5.", 5},        {"450.0125", 450.0125},
        {"007", 7},      {"1E3", 1000}, {"2.5e-1", 0.25}, {"1e+2", 100},
        {"-.25", -0.25}, {"0", 0},
    };
    for (const Case& c : cases) {
        std::optional<double> v = parseNumber(c.token);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(v.has_value()) << c.token;
        EXPECT_EQ(*v, c.value) << c.token;
    }
}

TEST(NumberTextTest, ParseRejectsEverythingElse) {
    // Among these are signs without digits, an exponent without digits, blanks on either side, a
    // second sign, and a number too large for a double.
    for (const char* token :
         {"",    "-",  "+",   ".",   "-.",   "abc",  "1a",    "1 ",  " 1",  "1,",  "1.2.3", "1e",
          "1e+", "e5", "inf", "nan", "-inf", "0x10", "1e999", "--1", "+-1", "1d3", "\x1a"}) {
        EXPECT_FALSE(parseNumber(token).has_value()) << token;
    }
}

// Values with at most 16 significant digits come back bit for bit.
TEST(NumberTextTest, WrittenRealsReadBack) {
    for (double v : {450.0125, 136.5, 0.5, 8.5, 511.9999, -3.25, 402.00625, 1e-5}) {
        std::string text = realText(v);
        // Comparing the optional with v fails both for a refused text and for a value that is off
        // by a single bit.
        EXPECT_EQ(parseNumber(text[0] == ' ' ? text.substr(1) : text), v) << text;
    }
}

TEST(NumberTextTest, FixedDecimalsAsWholeUnitsOfTheLastPlace) {
    const struct {
        const char* text;
        int places;
        // nullopt marks a text that must be refused, so accepted and refused texts share one table
        // and one comparison.
        std::optional<long long> units;
    } cases[] = {
        {"450.0125", 6, 450012500},
        {"450.012500", 6, 450012500},
        {"146.52", 6, 146520000},
        {"450", 6, 450000000},
        {"450.", 6, 450000000},
        {".5", 1, 5},
        {"88.5", 1, 885},
        {"88.50", 1, 885},  // zeros beyond the places are taken
        {"0", 6, 0},
        {"88.55", 1, std::nullopt},  // a place too many
        {"450.0000001", 6, std::nullopt},
        {"", 6, std::nullopt},
        {".", 6, std::nullopt},
        {"-5", 6, std::nullopt},
        {"+5", 6, std::nullopt},
        {" 5", 6, std::nullopt},
        {"5 ", 6, std::nullopt},
        {"1e3", 6, std::nullopt},
        {"450,0", 6, std::nullopt},
        {"1.2.3", 6, std::nullopt},
        {"1000000", 6, 1000000000000},
        {"1000000.000001", 6, std::nullopt},  // beyond 10^12 units
        {"99999999999999999999999", 0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseFixedDecimal(c.text, c.places), c.units) << c.text;
}

// Unlike realText, this form keeps trailing zeros, writes a "0" before the point and has no sign
// blank.
TEST(NumberTextTest, FixedDecimalTextHasExactlyItsPlaces) {
    EXPECT_EQ(fixedDecimalText(450012500, 6), "450.012500");
    EXPECT_EQ(fixedDecimalText(0, 6), "0.000000");
    EXPECT_EQ(fixedDecimalText(6250, 6), "0.006250");
    EXPECT_EQ(fixedDecimalText(625, 2), "6.25");
    EXPECT_EQ(fixedDecimalText(500, 2), "5.00");
    EXPECT_EQ(fixedDecimalText(885, 1), "88.5");
    // With no places there is no point either.
    EXPECT_EQ(fixedDecimalText(23, 0), "23");
    // The values include ones shorter than the six places, where zeros must be filled in and then
    // read back as the same units.
    for (long long units : {0LL, 1LL, 999999LL, 512000000LL, 136000001LL})
        EXPECT_EQ(parseFixedDecimal(fixedDecimalText(units, 6), 6), units) << units;
}

}  // namespace
}  // namespace radio
