#pragma once
// The radio's one-byte squelch tone codes and the other bytes of a channel's
// tone block: the Vhf band filter code and the channel flags.

#include <array>
#include <cstdint>

#include "radio/radio_data.h"

namespace radio {

constexpr uint8_t noToneCode = 0xC0;
// The code of a direction without a tone when the other direction has DCS.
constexpr uint8_t noToneBesideDcsCode = 0xFE;

// Tone block: receive tone code, transmit tone code, Vhf filter code, flags.
using ToneBlock = std::array<uint8_t, 4>;
constexpr ToneBlock emptyToneBlock{0xC0, 0xC0, 0x00, 0x00};

namespace ChannelFlag {
constexpr uint8_t dcs = 0x40;
constexpr uint8_t ctcssLockout = 0x10;
constexpr uint8_t busyLockout = 0x08;
constexpr uint8_t txInhibit = 0x04;
constexpr uint8_t txTimeOut = 0x02;
constexpr uint8_t simplex = 0x01;  // receive and transmit frequency equal
}  // namespace ChannelFlag

// The code of one direction from its tone type and index and the tone type of
// the other direction. An index outside its table, or an unknown type, gives
// no tone.
uint8_t toneCode(int16_t type, int16_t index, int16_t otherType);

// Decodes one direction's code into type and index; `dcs` says whether the
// channel's flags mark DCS tones. A code that names no table row gives index
// 0 for CTCSS, and for DCS the index the code stands for, beyond the table's
// end (as a CTCSS code does beside a DCS tone); such an index encodes as no
// tone and prints no label.
void decodeToneCode(uint8_t code, bool dcs, int16_t& type, int16_t& index);

// The band filter code of a Vhf receive frequency.
uint8_t vhfFilterCode(double rxFrequencyMhz);

// The tone block of a channel that has a receive frequency.
ToneBlock encodeToneBlock(const ChannelRecord& channel, bool vhf);

// Sets the tones and switches of a channel from its tone block.
void decodeToneBlock(const ToneBlock& block, ChannelRecord& channel);

}  // namespace radio
