/*
 * Checks the stepping functions at the ends of their ranges, off their step grid and, for two of
 * the 16-bit values, at the limits of the type, and then the texts. The integer steppers share one
 * signature, so a single parameterised test runs a table in which each row holds the stepper, the
 * key, the start and the expected result. The TX time-out works on a double and has its own table
 * and a walk through its full cycle.
 */
#include "radio/common_data_values.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace radio {
namespace {

// One row of the integer table. The name, key and start together make up the test's name, so no
// two rows may agree in all three.
struct IntStep {
    const char* name;
    std::function<void(std::string_view, int16_t&)> step;
    const char* key;
    int16_t before;
    int16_t after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntStep;
// without it a failing row would be printed as raw bytes.
void PrintTo(const IntStep& c, std::ostream* os) {
    *os << c.name << " " << c.before << " " << c.key;
}

// A case's name: the value, the direction and where it starts, as in
// "OnUpFrom800" or "InhibitDownFromMinus32768".
std::string stepName(const testing::TestParamInfo<IntStep>& info) {
    const IntStep& c = info.param;
    std::string name = c.name;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name += std::string_view(c.key) == "+" ? "UpFrom" : "DownFrom";
    // GoogleTest takes only letters, digits and underscores in a name, so the sign is spelled out.
    // The start is promoted to int before abs, so -32768 gives 32768 without overflow.
    if (c.before < 0) name += "Minus";
    return name + std::to_string(std::abs(c.before));
}

class IntegerStepping : public testing::TestWithParam<IntStep> {};

TEST_P(IntegerStepping, StepsAndWrapsAtBothEnds) {
    const IntStep& c = GetParam();
    int16_t value = c.before;
    c.step(c.key, value);
    EXPECT_EQ(value, c.after) << c.name << " " << c.before << " " << c.key;
}

const auto on = stepBatterySaveOnMs;
const auto off = stepBatterySaveOffMs;
const auto resume = stepBatterySaveResumeSec;
const auto inhibit = stepTxInhibitSeconds;

INSTANTIATE_TEST_SUITE_P(
    CommonDataValues, IntegerStepping,
    testing::Values(
        IntStep{"on", on, "+", 800, 850}, IntStep{"on", on, "-", 800, 750},
        IntStep{"on", on, "+", 1950, 2000}, IntStep{"on", on, "+", 2000, 50},
        IntStep{"on", on, "-", 100, 50}, IntStep{"on", on, "-", 50, 2000},
        // Off the grid after a Load: the offset is kept until the wrap.
        IntStep{"on", on, "+", 1990, 2040}, IntStep{"on", on, "+", 2040, 50},
        IntStep{"on", on, "-", 60, 10}, IntStep{"on", on, "-", 10, 2000},
        IntStep{"off", off, "+", 200, 250}, IntStep{"off", off, "+", 2000, 200},
        IntStep{"off", off, "-", 250, 200}, IntStep{"off", off, "-", 200, 2000},
        IntStep{"resume", resume, "+", 6, 8}, IntStep{"resume", resume, "+", 498, 500},
        IntStep{"resume", resume, "+", 500, 0}, IntStep{"resume", resume, "-", 2, 0},
        IntStep{"resume", resume, "-", 0, 500}, IntStep{"resume", resume, "+", 499, 501},
        IntStep{"resume", resume, "+", 501, 0}, IntStep{"inhibit", inhibit, "+", 498, 500},
        IntStep{"inhibit", inhibit, "+", 500, 0}, IntStep{"inhibit", inhibit, "-", 6, 4},
        IntStep{"inhibit", inhibit, "-", 0, 500}, IntStep{"inhibit", inhibit, "-", 1, 500},
        IntStep{"inhibit", inhibit, "+", 499, 0},
        // Loaded values at the int16 limits wrap instead of overflowing.
        IntStep{"inhibit", inhibit, "+", 32767, 0}, IntStep{"inhibit", inhibit, "-", -32768, 500},
        IntStep{"on", on, "+", 32767, 50}, IntStep{"on", on, "-", -32768, 2000}),
    stepName);

struct RealStep {
    const char* key;
    double before;
    double after;
};

TEST(CommonDataValues, TxTimeOutStepsByHalfMinutesAndWraps) {
    const RealStep cases[] = {
        {"+", 0.5, 1.0},
        {"+", 8.0, 8.5},
        {"+", 8.5, 0.5},
        {"-", 1.0, 0.5},
        {"-", 0.5, 8.5},
        {"-", 8.5, 8.0},
        // Off the grid: 0.4 is still in range, 0.3 is not; 8.6 wraps at once.
        {"-", 0.9, 0.4},
        {"-", 0.8, 8.5},
        {"+", 8.2, 0.5},
        {"-", 8.6, 8.1},
        {"+", 8.6, 0.5},
    };
    for (const RealStep& c : cases) {
        double value = c.before;
        stepTxTimeOutMinutes(c.key, value);
        // Compares within four units in the last place, since a start such as 8.6 has no exact
        // binary form and its result may differ from the literal 8.1 in the last bits.
        EXPECT_DOUBLE_EQ(value, c.after) << c.before << " " << c.key;
    }
}

TEST(CommonDataValues, EveryHalfMinuteIsReachedAndTheCycleCloses) {
    double value = 0.5;
    // Sixteen steps lead from 0.5 to 8.5 (0.5 + 0.5 * 16); the seventeenth gives 9.0, which wraps
    // to 0.5.
    for (int i = 1; i <= 16; ++i) {
        stepTxTimeOutMinutes("+", value);
        EXPECT_DOUBLE_EQ(value, 0.5 + 0.5 * i);
    }
    stepTxTimeOutMinutes("+", value);
    EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST(CommonDataValues, ValueTexts) {
    EXPECT_EQ(switchValueText(1), " OFF ");
    EXPECT_EQ(switchValueText(2), " ON ");
    // The braces pick the int16_t overload; a plain 800 is an int and would be ambiguous between
    // int16_t and double.
    EXPECT_EQ(timeValueText(int16_t{800}), " 800 ");
    EXPECT_EQ(timeValueText(int16_t{0}), " 0 ");
    EXPECT_EQ(timeValueText(0.5), " .5 ");
    EXPECT_EQ(timeValueText(3.0), " 3 ");
    EXPECT_EQ(timeValueText(1.5), " 1.5 ");
    EXPECT_EQ(timeValueText(8.5), " 8.5 ");
}

}  // namespace
}  // namespace radio
