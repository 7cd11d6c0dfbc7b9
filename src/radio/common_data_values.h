#pragma once
// The values of the common data dialogs: how "+" and "-" step each of them,
// with the wrap-around at both ends of its range, and the texts that show
// them. A value off its step grid (possible after a Load) keeps its offset
// until it wraps.

#include <cstdint>
#include <string>
#include <string_view>

namespace radio {

// Each steps its value up for the key "+" and down for any other key.
// Battery saver ON time, 50 to 2000 ms in steps of 50.
void stepBatterySaveOnMs(std::string_view key, int16_t& ms);
// Battery saver OFF time, 200 to 2000 ms in steps of 50.
void stepBatterySaveOffMs(std::string_view key, int16_t& ms);
// Battery saver RESUME time, 0 to 500 s in steps of 2.
void stepBatterySaveResumeSec(std::string_view key, int16_t& seconds);
// TX time-out, 0.5 to 8.5 minutes in steps of 0.5: a result below 0.4
// becomes 8.5, one above 8.5 becomes 0.5.
void stepTxTimeOutMinutes(std::string_view key, double& minutes);
// TX inhibit, 0 to 500 s in steps of 2: a result below 0 becomes 500, one
// above 500 becomes 0.
void stepTxInhibitSeconds(std::string_view key, int16_t& seconds);

// " OFF " for Off, " ON " for any other code (the switch counts as on).
std::string switchValueText(int16_t value);
// A blank, the number, a blank: " 800 ", " .5 ", " 3 ".
std::string timeValueText(int16_t value);
std::string timeValueText(double value);

}  // namespace radio
