#pragma once
// A data set for the transfer tests that uses every part of the image: two
// bands' worth of channel kinds, tones of both sorts, switches and timers.

#include "core/radio_data.h"
#include "link/programming_check.h"

namespace radiolink {

inline core::RadioData transferTestData() {
    core::RadioData data;
    core::SessionState session;
    core::resetRadioData(data, session);
    data.common.batterySave = core::Switch::On;
    data.common.timeOutTimer = core::Switch::On;
    data.common.txTimeOutMinutes = 2;
    data.common.txInhibitSeconds = 10;
    core::ChannelRecord& a = data.channel(1);
    a.rxFrequency = 450.0;
    a.txFrequency = 450.0;
    a.rxToneType = core::ToneType::Ctcss;
    a.rxToneIndex = 12;
    a.txToneType = core::ToneType::Ctcss;
    a.txToneIndex = 12;
    a.busyLockout = core::Switch::On;
    a.txTimeOutEnabled = core::Switch::On;
    core::ChannelRecord& b = data.channel(3);
    b.rxFrequency = 460.0125;
    b.txFrequency = 465.0125;
    b.rxToneType = core::ToneType::DcsInvert;
    b.rxToneIndex = 20;
    b.txToneType = core::ToneType::DcsNonInvert;
    b.txToneIndex = 7;
    b.ctcssLockout = core::Switch::On;
    b.txInhibitEnabled = core::Switch::On;
    data.channel(8).rxFrequency = 511.9875;  // receive only
    data.referenceFrequency = checkProgrammingData(data).referenceFrequency;
    return data;
}

}  // namespace radiolink
