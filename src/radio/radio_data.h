#pragma once
// The data set of one radio (eight channels and the radio-wide data) and the
// session state beside it. Settings are int16 codes that start at 1.

#include <array>
#include <cstdint>
#include <string>

namespace radio {

namespace Switch {
constexpr int16_t Off = 1;
constexpr int16_t On = 2;
}  // namespace Switch

namespace Band {
constexpr int16_t Uhf = 1;  // 402 to 512 MHz
constexpr int16_t Vhf = 2;  // 136 to 175 MHz
}  // namespace Band

namespace ToneType {
constexpr int16_t NoTone = 1;
constexpr int16_t Ctcss = 2;
constexpr int16_t DcsInvert = 3;
constexpr int16_t DcsNonInvert = 4;
}  // namespace ToneType

constexpr int channelCount = 8;

struct ChannelRecord {
    double rxFrequency = 0;  // MHz, 0 = channel not programmed
    double txFrequency = 0;  // MHz, 0 = no transmit frequency
    int16_t rxToneType = ToneType::NoTone;
    int16_t txToneType = ToneType::NoTone;
    int16_t rxToneIndex = 1;  // 1-based into the CTCSS or DCS table
    int16_t txToneIndex = 1;
    int16_t busyLockout = Switch::Off;
    int16_t ctcssLockout = Switch::Off;
    int16_t txTimeOutEnabled = Switch::Off;
    int16_t txInhibitEnabled = Switch::Off;
};

struct CommonData {
    int16_t batterySave = Switch::Off;
    int16_t batterySaveOnMs = 800;
    int16_t batterySaveOffMs = 200;
    int16_t batterySaveResumeSec = 6;
    int16_t timeOutTimer = Switch::Off;
    double txTimeOutMinutes = 0.5;
    int16_t txInhibitSeconds = 6;
};

struct RadioData {
    int16_t band = Band::Uhf;
    CommonData common;
    // Indexed 1 to 8; element 0 is unused so that channel numbers index directly.
    std::array<ChannelRecord, channelCount + 1> channels{};
    // Derived, never saved: the channel step in kHz (0 = none found) and the
    // synthesiser reference divider scratch of the fine-step encoding.
    double referenceFrequency = 0;
    double synthReferenceDivider = 0;

    ChannelRecord& channel(int n) { return channels[n]; }
    const ChannelRecord& channel(int n) const { return channels[n]; }
};

struct SessionState {
    int16_t currentChannel = 1;
    int16_t comPortsPresent = 0;  // 0 none, 1 COM1, 2 COM2, 3 both
    int16_t comPort = 0;          // 0 none, 1 COM1, 2 COM2
    bool colorDisplay = false;
    std::string fileName;
    bool ioError = false;
    int16_t helpContext = 0;
};

// Start-up defaults for the whole data set; also monochrome and channel 1.
void resetRadioData(RadioData& data, SessionState& session);
// Clears channels 1 to 8 and makes channel 1 current; band and common data stay.
void resetAllChannels(RadioData& data, SessionState& session);
// Clears channel n alone; the current channel stays.
void resetChannel(RadioData& data, int n);

}  // namespace radio
