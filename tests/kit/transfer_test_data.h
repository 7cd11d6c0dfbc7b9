#pragma once
// A data set for the transfer tests that uses every part of the image: two
// bands' worth of channel kinds, tones of both sorts, switches and timers.

#include "radio/programming_check.h"
#include "radio/radio_data.h"

namespace testkit {

inline radio::RadioData transferTestData() {
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    data.common.batterySave = radio::Switch::On;
    data.common.timeOutTimer = radio::Switch::On;
    data.common.txTimeOutMinutes = 2;
    data.common.txInhibitSeconds = 10;
    radio::ChannelRecord& a = data.channel(1);
    a.rxFrequency = 450.0;
    a.txFrequency = 450.0;
    a.rxToneType = radio::ToneType::Ctcss;
    a.rxToneIndex = 12;
    a.txToneType = radio::ToneType::Ctcss;
    a.txToneIndex = 12;
    a.busyLockout = radio::Switch::On;
    a.txTimeOutEnabled = radio::Switch::On;
    radio::ChannelRecord& b = data.channel(3);
    b.rxFrequency = 460.0125;
    b.txFrequency = 465.0125;
    b.rxToneType = radio::ToneType::DcsInvert;
    b.rxToneIndex = 20;
    b.txToneType = radio::ToneType::DcsNonInvert;
    b.txToneIndex = 7;
    b.ctcssLockout = radio::Switch::On;
    b.txInhibitEnabled = radio::Switch::On;
    data.channel(8).rxFrequency = 511.9875;  // receive only
    data.referenceFrequency = radio::checkProgrammingData(data).referenceFrequency;
    return data;
}

}  // namespace testkit
