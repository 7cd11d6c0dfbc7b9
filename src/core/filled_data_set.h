#pragma once
// For tests: a data set that differs from the start-up data in every field.

#include "core/radio_data.h"

namespace core {

inline RadioData filledData() {
    RadioData d;
    d.band = Band::Vhf;
    d.common = {Switch::On, 1950, 2000, 498, Switch::On, 8.5, 500};
    for (int n = 1; n <= channelCount; ++n) {
        ChannelRecord& c = d.channel(n);
        c.rxFrequency = 150.0125 + n;
        c.txFrequency = 136.5 + n / 10.0;
        c.rxToneType = ToneType::Ctcss;
        c.txToneType = static_cast<int16_t>(n % 2 ? ToneType::DcsInvert : ToneType::DcsNonInvert);
        c.rxToneIndex = static_cast<int16_t>(30 + n);
        c.txToneIndex = static_cast<int16_t>(90 + n);
        c.busyLockout = c.ctcssLockout = c.txTimeOutEnabled = c.txInhibitEnabled = Switch::On;
    }
    return d;
}

}  // namespace core
