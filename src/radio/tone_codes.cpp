/*
 * Converts a channel's tones and switches to the four bytes of its tone block and back. Encoding
 * looks at both directions together, since one DCS flag covers the pair and a direction without a
 * tone is coded differently beside DCS. Decoding takes that flag first, because the same code byte
 * reads as CTCSS or DCS depending on it. The filter byte and the simplex flag are written but not
 * read back.
 */
#include "radio/tone_codes.h"

#include "radio/tones.h"

namespace radio {
namespace {

// The radio's code of each CTCSS tone, by tone index 1 to 38.
constexpr std::array<uint8_t, ctcssCount> ctcssCodes{
    0xFC, 0x7C, 0xF8, 0x3C, 0xF4, 0x78, 0xF0, 0x38, 0xEC, 0x74, 0xE8, 0x34, 0x70,
    0x30, 0x6C, 0x2C, 0x68, 0x28, 0x64, 0x24, 0x60, 0x20, 0x5C, 0x1C, 0x58, 0x18,
    0x54, 0x14, 0x50, 0x10, 0x4C, 0x0C, 0x48, 0x08, 0x44, 0x04, 0x40, 0x00,
};

bool isDcs(int16_t type) {
    return type == ToneType::DcsInvert || type == ToneType::DcsNonInvert;
}

struct FilterBand {
    double upToMhz;
    uint8_t code;
};

// Each bound belongs to its own row and the first match wins, so the rows must stay in ascending
// order.
constexpr std::array<FilterBand, 13> vhfFilters{{
    {139.0, 0xFE},
    {140.5, 0xFD},
    {142.0, 0xFB},
    {143.5, 0xF7},
    {146.5, 0xEF},
    {149.0, 0xDF},
    {151.5, 0x7F},
    {154.0, 0xBF},
    {157.5, 0xDF},
    {161.0, 0xEF},
    {164.0, 0xF7},
    {167.0, 0xFB},
    {171.0, 0xFD},
}};

}  // namespace

uint8_t toneCode(int16_t type, int16_t index, int16_t otherType) {
    switch (type) {
        case ToneType::NoTone:
            return isDcs(otherType) ? noToneBesideDcsCode : noToneCode;
        case ToneType::Ctcss:
            if (index < 1 || index > static_cast<int>(ctcssCodes.size())) return noToneCode;
            return ctcssCodes[index - 1];
        case ToneType::DcsInvert:
        case ToneType::DcsNonInvert:
            if (index < 1 || index > dcsCount) return noToneCode;
            // Two codes per index, odd for inverted: index 2 gives 3 inverted and 2 non-inverted.
            return static_cast<uint8_t>((index - 1) * 2 + (type == ToneType::DcsInvert ? 1 : 0));
        default:
            return noToneCode;
    }
}

void decodeToneCode(uint8_t code, bool dcs, int16_t& type, int16_t& index) {
    type = ToneType::NoTone;
    index = 1;
    // Comes before the DCS branch, so 0xC0 means no tone even when the DCS flag is set.
    if (code == noToneCode || code == noToneBesideDcsCode || code == 0xFF) return;
    if (dcs) {
        type = (code & 1) ? ToneType::DcsInvert : ToneType::DcsNonInvert;
        // Integer division undoes the pairing: codes 2 and 3 both give index 2.
        index = static_cast<int16_t>(code / 2 + 1);
        return;
    }
    type = ToneType::Ctcss;
    index = 0;
    for (size_t i = 0; i < ctcssCodes.size(); ++i)
        if (ctcssCodes[i] == code) index = static_cast<int16_t>(i + 1);
}

uint8_t vhfFilterCode(double rxFrequencyMhz) {
    for (const FilterBand& band : vhfFilters)
        if (rxFrequencyMhz <= band.upToMhz) return band.code;
    // Above 171 MHz the code is that of the lowest band again.
    return 0xFE;
}

ToneBlock encodeToneBlock(const ChannelRecord& channel, bool vhf) {
    uint8_t flags = 0;
    if (isDcs(channel.rxToneType) || isDcs(channel.txToneType)) flags |= ChannelFlag::dcs;
    if (channel.ctcssLockout == Switch::On) flags |= ChannelFlag::ctcssLockout;
    if (channel.busyLockout == Switch::On) flags |= ChannelFlag::busyLockout;
    if (channel.txInhibitEnabled == Switch::On) flags |= ChannelFlag::txInhibit;
    if (channel.txTimeOutEnabled == Switch::On) flags |= ChannelFlag::txTimeOut;
    // Exact comparison: the slightest difference between the two frequencies leaves the flag
    // clear.
    if (channel.rxFrequency == channel.txFrequency) flags |= ChannelFlag::simplex;
    return {toneCode(channel.rxToneType, channel.rxToneIndex, channel.txToneType),
            toneCode(channel.txToneType, channel.txToneIndex, channel.rxToneType),
            vhf ? vhfFilterCode(channel.rxFrequency) : uint8_t{0}, flags};
}

void decodeToneBlock(const ToneBlock& block, ChannelRecord& channel) {
    const uint8_t flags = block[3];
    // A clear bit leaves the field as it was, so the caller passes a record whose switches are
    // already off.
    auto setSwitch = [flags](int16_t& field, uint8_t bit) {
        if (flags & bit) field = Switch::On;
    };
    setSwitch(channel.ctcssLockout, ChannelFlag::ctcssLockout);
    setSwitch(channel.busyLockout, ChannelFlag::busyLockout);
    setSwitch(channel.txInhibitEnabled, ChannelFlag::txInhibit);
    setSwitch(channel.txTimeOutEnabled, ChannelFlag::txTimeOut);
    const bool dcs = (flags & ChannelFlag::dcs) != 0;
    decodeToneCode(block[0], dcs, channel.rxToneType, channel.rxToneIndex);
    decodeToneCode(block[1], dcs, channel.txToneType, channel.txToneIndex);
}

}  // namespace radio
