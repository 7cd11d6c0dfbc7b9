#pragma once
// The rules of one channel's settings, free of any window: how a frequency is
// shown and read back, the band ranges, which rule a field breaks and with
// which message, what an empty channel is, and the two automatic fills that
// the channel editor makes when the focus leaves a field with Up or Down.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "radio/message.h"
#include "radio/radio_data.h"

namespace radio {

// One channel as the editor holds it while it is open: the two frequency
// texts as typed, the other eight settings as in ChannelRecord.
struct WorkingCopy {
    std::string rxText;
    std::string txText;
    int16_t rxToneType = ToneType::NoTone;
    int16_t txToneType = ToneType::NoTone;
    int16_t rxToneIndex = 1;
    int16_t txToneIndex = 1;
    int16_t busyLockout = Switch::Off;
    int16_t ctcssLockout = Switch::Off;
    int16_t txTimeOutEnabled = Switch::Off;
    int16_t txInhibitEnabled = Switch::Off;
};

// The editor's field numbers: 1 to 8 in screen order, 14 and 15 for the tone
// values that exist only while their direction's tone type is CTCSS.
namespace Field {
constexpr int RxFrequency = 1;
constexpr int RxToneType = 2;
constexpr int TxFrequency = 3;
constexpr int TxToneType = 4;
constexpr int BusyLockout = 5;
constexpr int CtcssLockout = 6;
constexpr int TxTimeOut = 7;
constexpr int TxInhibit = 8;
constexpr int RxTone = 14;
constexpr int TxTone = 15;
}  // namespace Field

// The eight-character field text ddd.dddd of a stored frequency. Values of
// 100 MHz or less (0 among them) show as "000.0000"; a fifth decimal is cut,
// and a last decimal 1 or a run of trailing 9s, left by the binary form of
// the value, is corrected ("450.1251" shows as "450.1250", 449.99999999 as
// "450.0000").
std::string formatFrequency(double mhz);

// The value of a frequency text: leading blanks are skipped, then the digits
// with at most one point are read up to the first character that cannot
// continue them. A text that starts otherwise ("___.____") is 0.
double frequencyValue(std::string_view text);

struct BandRange {
    double lowest;     // MHz, inclusive
    double highest;    // MHz, inclusive
    const char* text;  // as the messages name it: "[402-512]"
};

// The range of a band; any code other than Vhf counts as Uhf.
BandRange bandRange(int16_t band);

// True when the text's value is not 0 and lies outside the band's range.
bool frequencyOutOfRange(std::string_view text, int16_t band);

// The message for a frequency outside the band in field RxFrequency or
// TxFrequency: "RX frequency is out of range [402-512] MHz".
std::string outOfRangeText(int field, int16_t band);

// The message of the rule that `field` (1 to 8) breaks in `copy`, or none
// when the field keeps its rule or has none. `timeOutTimer` is the common
// data's switch.
std::optional<Message> brokenRule(int field, const WorkingCopy& copy, int16_t band,
                                  int16_t timeOutTimer);

// The record that stores the copy: the values of the two texts, unrounded, as
// the frequencies, and the other eight settings as they are.
ChannelRecord storedRecord(const WorkingCopy& copy);
// The working copy of a stored record, its frequencies in number text.
WorkingCopy workingCopyOf(const ChannelRecord& record);

// A channel whose RX value is 1.0 or less counts as not programmed.
bool notProgrammed(const WorkingCopy& copy);

// Empties the copy: both texts "000.0000" (the text of no frequency), no
// tones (indices 1), all switches off.
void clearWorkingCopy(WorkingCopy& copy);

// What the automatic fills remember between two displays of a channel.
struct FillState {
    // The displayed channel's TX frequency, or the value last filled in.
    double txReference = 0;
    // Whether the one copy of the RX tone to the TX side has happened.
    bool txToneCopied = false;
};

// On leaving RX Frequency with Up or Down: a channel without a TX frequency
// takes the RX text as its TX text. True when the TX text was filled.
bool fillTxFrequency(WorkingCopy& copy, FillState& fill);

// On leaving RX Tone Type with Up or Down: once per display, a TX side without
// a tone takes the RX tone type and index. True when the TX tone was filled.
bool fillTxTone(WorkingCopy& copy, FillState& fill);

}  // namespace radio
