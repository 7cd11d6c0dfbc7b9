#pragma once
// For tests: seeded pseudo-random data sets that the channel editor's rules
// and the programming data check accept, with every kind of channel a channel
// list can carry: simplex, duplex, split and receive-only frequencies on one
// channel step, tones of both kinds that do not mix on a channel, switches,
// and the radio-wide timers on their step grids. What a data set may hold
// without effect is filled with noise: the index of a direction without a
// tone, and the settings of channels without a frequency.

#include <cmath>
#include <cstdint>
#include <random>

#include "radio/radio_data.h"

namespace testkit {

class RandomDataSets {
  public:
    explicit RandomDataSets(unsigned seed) : random_(seed) {}

    radio::RadioData next() {
        radio::RadioData data;
        data.band = pick(2) ? radio::Band::Uhf : radio::Band::Vhf;
        const bool vhf = data.band == radio::Band::Vhf;
        // Hz: UHF 6.25 or 5 kHz, VHF also 2.5 kHz.
        const long long steps[] = {6250, 5000, 2500};
        stepHz_ = steps[pick(vhf ? 3 : 2)];
        lowest_ = vhf ? 136'000'000 : 402'000'000;
        highest_ = vhf ? 175'000'000 : 512'000'000;
        fillCommon(data.common);
        const int programmed = 1 + pick(radio::channelCount);
        for (int n = 1; n <= radio::channelCount; ++n) {
            if (pick(radio::channelCount) < programmed)
                fillChannel(data.channel(n), data.common.timeOutTimer);
            else
                fillNoise(data.channel(n));
        }
        if (!hasChannel(data)) fillChannel(data.channel(1 + pick(8)), data.common.timeOutTimer);
        return data;
    }

  private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    int16_t from(int lowest, int highest, int step) {
        return static_cast<int16_t>(lowest + step * pick((highest - lowest) / step + 1));
    }
    int16_t onOff() { return pick(2) ? radio::Switch::On : radio::Switch::Off; }

    double gridFrequency() {
        const long long first = (lowest_ + stepHz_ - 1) / stepHz_;
        const long long last = highest_ / stepHz_;
        const long long k =
            std::uniform_int_distribution<long long>(first, last)(random_) * stepHz_;
        return static_cast<double>(k) / 1e6;
    }

    void fillCommon(radio::CommonData& c) {
        c.batterySave = onOff();
        c.batterySaveOnMs = from(50, 2000, 50);
        c.batterySaveOffMs = from(200, 2000, 50);
        c.batterySaveResumeSec = from(0, 500, 2);
        c.timeOutTimer = onOff();
        c.txTimeOutMinutes = from(1, 17, 1) / 2.0;
        c.txInhibitSeconds = from(0, 500, 2);
    }

    // A direction's tone of kind 0 none, 1 CTCSS, 2 DCS.
    void fillTone(int kind, int16_t& type, int16_t& index) {
        switch (kind) {
            case 0:
                type = radio::ToneType::NoTone;
                index = from(1, 104, 1);  // left behind, without effect
                return;
            case 1:
                type = radio::ToneType::Ctcss;
                index = from(1, 38, 1);
                return;
            default:
                type = pick(2) ? radio::ToneType::DcsInvert : radio::ToneType::DcsNonInvert;
                index = from(1, 104, 1);
                // DCS 703 N has the code of no tone, which the radio cannot carry.
                if (type == radio::ToneType::DcsNonInvert && index == 97) index = 96;
        }
    }

    void fillChannel(radio::ChannelRecord& ch, int16_t timeOutTimer) {
        ch.rxFrequency = gridFrequency();
        const int tx = pick(4);
        ch.txFrequency = tx == 0 ? ch.rxFrequency : tx == 1 ? 0 : gridFrequency();
        // No CTCSS beside DCS on one channel; no TX tone without a TX frequency.
        const int family = pick(2);
        const int rxKind = pick(2) ? 0 : 1 + family;
        const int txKind = ch.txFrequency == 0 || pick(2) ? 0 : 1 + family;
        fillTone(rxKind, ch.rxToneType, ch.rxToneIndex);
        fillTone(txKind, ch.txToneType, ch.txToneIndex);
        ch.busyLockout = onOff();
        ch.ctcssLockout = onOff();
        const bool timer = timeOutTimer == radio::Switch::On;
        ch.txTimeOutEnabled = timer ? onOff() : radio::Switch::Off;
        ch.txInhibitEnabled = timer ? onOff() : radio::Switch::Off;
    }

    void fillNoise(radio::ChannelRecord& ch) {
        ch = {};
        fillTone(pick(3), ch.rxToneType, ch.rxToneIndex);
        ch.busyLockout = onOff();
        ch.txInhibitEnabled = onOff();
    }

    static bool hasChannel(const radio::RadioData& data) {
        for (int n = 1; n <= radio::channelCount; ++n)
            if (data.channel(n).rxFrequency != 0) return true;
        return false;
    }

    std::mt19937 random_;
    long long stepHz_ = 0;
    long long lowest_ = 0;
    long long highest_ = 0;
};

}  // namespace testkit
