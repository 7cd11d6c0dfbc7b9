#pragma once
// What a failed programming check tells the user: the reason in one line, as
// the command line prints it, and the message box of the Program command,
// which for a frequency outside the band is the channel editor's own.

#include <optional>
#include <string>

#include "radio/message.h"
#include "radio/programming_check.h"
#include "radio/radio_data.h"

namespace radio {

// "At least one channel must be programmed", "Common Reference Frequency
// could not be found", or the range message that names the band; empty when
// nothing failed.
std::string checkFailureReason(const RadioData& data, CheckFailure failure);

// The message box of a failed check; none when the check passed. A frequency
// outside the band gets the message of the editor's rule for the channel at
// fault, judged on the text of the stored value in full, so that the rule
// sees exactly the value the check refused.
std::optional<Message> checkFailureMessage(const RadioData& data, const CheckResult& check);

}  // namespace radio
