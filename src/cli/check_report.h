#pragma once
// What the subcommands print when the programming data check refuses a data set.

#include <string>

#include "core/radio_data.h"
#include "link/programming_check.h"

namespace cli {

// Prints why the data of `input` cannot be programmed, naming the channel at
// fault; returns the exit status: 3 no programmed channel, 4 no common
// reference frequency, 5 a frequency outside the band.
int reportCheckFailure(const std::string& input, const core::RadioData& data,
                       const radiolink::CheckResult& check);

}  // namespace cli
