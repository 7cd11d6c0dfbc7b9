/*
 * Words a failed programming data check as one error line about the input file and turns the kind
 * of failure into the command's exit status.
 */
#include "cli/check_report.h"

#include "cli/messages.h"
#include "cli/path_files.h"
#include "radio/check_message.h"

namespace cli {

int reportCheckFailure(const std::string& input, const radio::RadioData& data,
                       const radio::CheckResult& check) {
    const std::string file = inputName(input);
    const std::string reason = radio::checkFailureReason(data, check.failure);
    const std::string channel = "channel " + std::to_string(check.channel) + ": ";
    switch (check.failure) {
        // No channel is at fault here, so the "channel N: " prefix is left out.
        case radio::CheckFailure::NoProgrammedChannel:
            printErrorAbout(file, reason);
            return 3;
        case radio::CheckFailure::NoCommonReference:
            printErrorAbout(file, channel + reason);
            return 4;
        // Every other failure ends here, so a newly added kind reports 5 until it gets a case.
        default:
            printErrorAbout(file, channel + reason);
            return 5;
    }
}

}  // namespace cli
