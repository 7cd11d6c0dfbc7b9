/*
 * Steps the values of the common data dialogs in place and makes their texts. The three battery
 * saver values share stepWrap, which gets the upper end, the lower end and the step. The two TX
 * values are stepped here and wrap on the result of the step.
 */
#include "radio/common_data_values.h"

#include "radio/number_text.h"
#include "radio/radio_data.h"
#include "radio/tones.h"

namespace radio {

void stepBatterySaveOnMs(std::string_view key, int16_t& ms) {
    stepWrap(key, ms, 2000, 50, 50);
}

void stepBatterySaveOffMs(std::string_view key, int16_t& ms) {
    stepWrap(key, ms, 2000, 200, 50);
}

void stepBatterySaveResumeSec(std::string_view key, int16_t& seconds) {
    stepWrap(key, seconds, 500, 0, 2);
}

void stepTxTimeOutMinutes(std::string_view key, double& minutes) {
    minutes += key == "+" ? 0.5 : -0.5;
    // Down from 0.5 gives 0, which becomes 8.5; the next test is strict, so that 8.5 stays.
    if (minutes < 0.4) minutes = 8.5;
    if (minutes > 8.5) minutes = 0.5;
}

void stepTxInhibitSeconds(std::string_view key, int16_t& seconds) {
    // In int, so that a loaded value near the int16 limits cannot overflow.
    int value = seconds + (key == "+" ? 2 : -2);
    if (value < 0) value = 500;
    if (value > 500) value = 0;
    seconds = static_cast<int16_t>(value);
}

std::string switchValueText(int16_t value) {
    return value == Switch::Off ? " OFF " : " ON ";
}

std::string timeValueText(int16_t value) {
    return integerText(value) + " ";
}

std::string timeValueText(double value) {
    return realText(value) + " ";
}

}  // namespace radio
