#pragma once
// What the subcommands print when the programming data check refuses a data set.

#include <string>

#include "radio/programming_check.h"
#include "radio/radio_data.h"

namespace cli {

// Prints why the data of `input` cannot be programmed, naming the channel at
// fault; returns the exit status: 3 no programmed channel, 4 no common
// reference frequency, 5 a frequency outside the band.
int reportCheckFailure(const std::string& input, const radio::RadioData& data,
                       const radio::CheckResult& check);

}  // namespace cli
