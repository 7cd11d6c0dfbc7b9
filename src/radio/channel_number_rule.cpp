#include "radio/channel_number_rule.h"

#include <cmath>

#include "radio/channel_rules.h"
#include "radio/radio_data.h"

namespace radio {

ChannelNumberRule channelNumberRule(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) {
        return {0, Message{"Invalid Input|", 9, 50, 12, 69}};
    }
    // Only digits reach the field; the frequency reading skips the blanks
    // and stops at the first character that cannot continue the number.
    const double channel = std::nearbyint(frequencyValue(text));
    if (channel >= 1 && channel <= channelCount) return {static_cast<int>(channel), std::nullopt};
    return {0, Message{"Invalid Channel|", 9, 50, 12, 69}};
}

}  // namespace radio
