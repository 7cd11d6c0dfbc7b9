/*
 * Builds one fixed data set in a single call, deriving each channel's frequencies and tone indexes
 * from its number, so that a record put under the wrong channel shows up in a comparison.
 */
#pragma once
// For tests: a data set that differs from the start-up data in every field.

#include "radio/radio_data.h"

namespace testkit {

inline radio::RadioData filledData() {
    radio::RadioData d;
    d.band = radio::Band::Vhf;
    d.common = {radio::Switch::On, 1950, 2000, 498, radio::Switch::On, 8.5, 500};
    for (int n = 1; n <= radio::channelCount; ++n) {
        radio::ChannelRecord& c = d.channel(n);
        c.rxFrequency = 150.0125 + n;
        c.txFrequency = 136.5 + n / 10.0;
        c.rxToneType = radio::ToneType::Ctcss;
        // Odd channels get DcsInvert and even ones DcsNonInvert, so channel 1 pairs the first with
        // index 91 and channel 2 the second with 92.
        c.txToneType = static_cast<int16_t>(n % 2 ? radio::ToneType::DcsInvert
                                                  : radio::ToneType::DcsNonInvert);
        c.rxToneIndex = static_cast<int16_t>(30 + n);
        c.txToneIndex = static_cast<int16_t>(90 + n);
        c.busyLockout = c.ctcssLockout = c.txTimeOutEnabled = c.txInhibitEnabled =
            radio::Switch::On;
    }
    return d;
}

}  // namespace testkit
