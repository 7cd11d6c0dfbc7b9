/*
 * Words the result of a programming check. checkFailureReason gives the plain line, and
 * checkFailureMessage builds a box around it for the failures that concern the data as a whole. A
 * frequency out of range is instead put into a working copy and handed to brokenRule, so the text
 * and box come from one place.
 */
#include "radio/check_message.h"

#include "radio/channel_rules.h"
#include "radio/number_text.h"

namespace radio {
namespace {

// The editor's rule applied to the stored frequency that the check refused.
std::optional<Message> outOfRangeMessage(const RadioData& data, const CheckResult& check) {
    const ChannelRecord& channel = data.channel(check.channel);
    // The other settings can stay at their defaults, because the two frequency rules read only
    // their text and the band.
    WorkingCopy copy;
    // formatFrequency would cut 512.00001 to "512.0000", which is inside the band, and the rule
    // would then return no message.
    copy.rxText = realText(channel.rxFrequency);
    copy.txText = realText(channel.txFrequency);
    // Only the two range failures lead here, so whatever is not the RX one is the TX one.
    const int field = check.failure == CheckFailure::RxFrequencyOutOfRange ? Field::RxFrequency
                                                                           : Field::TxFrequency;
    return brokenRule(field, copy, data.band, data.common.timeOutTimer);
}

}  // namespace

std::string checkFailureReason(const RadioData& data, CheckFailure failure) {
    switch (failure) {
        case CheckFailure::NoProgrammedChannel:
            return "At least one channel must be programmed";
        case CheckFailure::NoCommonReference:
            return "Common Reference Frequency could not be found";
        case CheckFailure::RxFrequencyOutOfRange:
            return outOfRangeText(Field::RxFrequency, data.band);
        case CheckFailure::TxFrequencyOutOfRange:
            return outOfRangeText(Field::TxFrequency, data.band);
        case CheckFailure::None:
            break;
    }
    return "";
}

std::optional<Message> checkFailureMessage(const RadioData& data, const CheckResult& check) {
    const std::string reason = checkFailureReason(data, check.failure);
    switch (check.failure) {
        case CheckFailure::NoProgrammedChannel:
            return Message{reason + "|", 10, 17, 13, 62};
        case CheckFailure::NoCommonReference:
            return Message{"INVALID frequency|" + reason + "|", 10, 15, 14, 64};
        case CheckFailure::RxFrequencyOutOfRange:
        case CheckFailure::TxFrequencyOutOfRange:
            return outOfRangeMessage(data, check);
        case CheckFailure::None:
            break;
    }
    return std::nullopt;
}

}  // namespace radio
