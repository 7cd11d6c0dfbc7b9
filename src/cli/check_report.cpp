#include "cli/check_report.h"

#include "cli/path_files.h"
#include "radio/channel_rules.h"

namespace cli {
namespace {

std::string outOfRangeMessage(const radio::RadioData& data, radio::CheckFailure failure) {
    const char* direction = failure == radio::CheckFailure::RxFrequencyOutOfRange ? "RX" : "TX";
    const char* range = radio::bandRange(data.band).text;
    return std::string(direction) + " frequency is out of range " + range + " MHz";
}

}  // namespace

int reportCheckFailure(const std::string& input, const radio::RadioData& data,
                       const radio::CheckResult& check) {
    const std::string channel = "channel " + std::to_string(check.channel) + ": ";
    switch (check.failure) {
        case radio::CheckFailure::NoProgrammedChannel:
            printError(input + ": At least one channel must be programmed");
            return 3;
        case radio::CheckFailure::NoCommonReference:
            printError(input + ": " + channel + "Common Reference Frequency could not be found");
            return 4;
        default:
            printError(input + ": " + channel + outOfRangeMessage(data, check.failure));
            return 5;
    }
}

}  // namespace cli
