#pragma once
// The channel number typed into the three-digit fields of the go-to and copy
// dialogs.

#include <optional>
#include <string_view>

#include "radio/message.h"

namespace radio {

struct ChannelNumberRule {
    int channel = 0;                 // 1 to 8; 0 when refused
    std::optional<Message> refusal;  // why the text names no channel (its box has "Cancel")
};

// The channel that the text names: blanks around it are ignored and the
// number is rounded to the nearest integer. "Invalid Input|" refuses an empty
// text, "Invalid Channel|" 0 or a number above 8.
ChannelNumberRule channelNumberRule(std::string_view text);

}  // namespace radio
