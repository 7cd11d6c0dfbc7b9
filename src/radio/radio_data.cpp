/*
 * Returns the data set to its defaults; the wider resets build on the one-channel reset, whose
 * range check also keeps it off the unused element 0.
 */
#include "radio/radio_data.h"

namespace radio {

void resetRadioData(RadioData& data, SessionState& session) {
    data.band = Band::Uhf;
    session.currentChannel = 1;
    session.colorDisplay = false;
    data.common = CommonData{};
    resetAllChannels(data, session);
}

void resetAllChannels(RadioData& data, SessionState& session) {
    for (int n = 1; n <= channelCount; ++n) resetChannel(data, n);
    session.currentChannel = 1;
}

void resetChannel(RadioData& data, int n) {
    if (n < 1 || n > channelCount) return;
    data.channels[n] = ChannelRecord{};
}

}  // namespace radio
