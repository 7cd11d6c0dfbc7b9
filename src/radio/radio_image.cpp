/*
 * Turns a data set into the radio's memory image and back. Building is strictly sequential: a
 * 16-byte head, two 48-byte channel groups, then a tail of fixed blocks around a second copy of
 * the transmit blocks. Applying reads by offset instead, takes band and reference step first
 * because the frequency decoding depends on them, and does not look at the tail. One SynthSetup is
 * passed through all blocks of a pass, and imageReadBack chains both directions.
 */
#include "radio/radio_image.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "radio/synthesiser.h"
#include "radio/tone_codes.h"

namespace radio {
namespace {

// The battery saver counts its ON and OFF times in units of 8.192 ms (the
// single-precision value widened).
constexpr double batteryUnitMs = static_cast<double>(8.192f);

constexpr uint8_t uhfBandCode = 0x81;
constexpr uint8_t vhfBandCode = 0x80;

// Image offsets (0-based) of the parts the data set fills.
constexpr int bandOffset = 14;
constexpr int channelsOffset = 16;  // two groups of four channels, 48 bytes each
constexpr int groupSize = 4;
// Three kinds of block, four channels, four bytes each: 48, so channel 5 starts at offset 64.
constexpr int groupBytes = 3 * groupSize * 4;

// A rounded time code that does not fit in a byte is held at the nearest end.
uint8_t timeCode(double rounded) {
    // Written as a negation so that NaN also gives 0. Limiting before the cast matters, as
    // converting a double outside the byte range is undefined.
    if (!(rounded > 0)) return 0;
    return static_cast<uint8_t>(std::min(rounded, 255.0));
}

// Appends bytes at a position that only moves forward, so the order of the calls is the image
// layout. Nothing checks the end: the calls together must write exactly 256 bytes.
class ImageWriter {
  public:
    explicit ImageWriter(RadioImage& image) : image_(image) {}
    void put(std::span<const uint8_t> bytes) {
        for (uint8_t b : bytes) image_[pos_++] = b;
    }
    void put(std::initializer_list<uint8_t> bytes) { put(std::span(bytes.begin(), bytes.size())); }
    void repeat(std::span<const uint8_t> bytes, int times) {
        for (int i = 0; i < times; ++i) put(bytes);
    }

  private:
    RadioImage& image_;
    int pos_ = 0;
};

SynthBlock receiveBlock(const ChannelRecord& ch, SynthSetup& setup) {
    if (ch.rxFrequency < lowestImageFrequencyMhz) return emptySynthBlock;
    return encodeSynthBlock(ch.rxFrequency, Direction::Receive, setup);
}

// Looks at the TX frequency alone, so a channel without RX still gets its transmit block.
SynthBlock transmitBlock(const ChannelRecord& ch, SynthSetup& setup) {
    if (ch.txFrequency < lowestImageFrequencyMhz) return emptySynthBlock;
    return encodeSynthBlock(ch.txFrequency, Direction::Transmit, setup);
}

// Depends on the RX frequency: a transmit-only channel gets the empty block, and its tones and
// switches are not carried.
ToneBlock toneBlock(const ChannelRecord& ch, bool vhf) {
    if (ch.rxFrequency < lowestImageFrequencyMhz) return emptyToneBlock;
    return encodeToneBlock(ch, vhf);
}

template <size_t N>
std::array<uint8_t, N> slice(const RadioImage& image, int offset) {
    std::array<uint8_t, N> part{};
    std::copy_n(image.begin() + offset, N, part.begin());
    return part;
}

// A battery saver time in ms from its code: the code's time, taken to the
// nearest multiple of 50 ms unless that lies more than 40 ms above it.
int16_t batteryTimeMs(uint8_t code) {
    // Code 98 is 802 ms, rounded up to 850; that is 48 above, so it becomes 800. Code 6 is 49 ms
    // and gives 50.
    const int t = static_cast<int>(code * batteryUnitMs);
    int v = (t + 49) / 50 * 50;
    if (v - t > 40) v -= 50;
    return static_cast<int16_t>(v);
}

// Takes the low byte of the reference word only; a code not listed reads as 25 kHz.
double referenceFromCode(uint8_t code) {
    switch (code) {
        case 0x01:
            return 2.5;
        case 0x60:
            return 5.0;
        case 0x80:
            return 6.25;
        case 0xC0:
            return 12.5;
        default:
            return 25.0;
    }
}

}  // namespace

RadioImage buildRadioImage(const RadioData& data) {
    const bool vhf = data.band == Band::Vhf;
    const CommonData& common = data.common;
    SynthSetup setup{vhf, data.referenceFrequency, data.synthReferenceDivider};
    RadioImage image{};
    ImageWriter out(image);

    uint16_t word = referenceWord(data.referenceFrequency);
    // Makes the low byte 0x01, the code referenceFromCode reads back as 2.5.
    if (data.referenceFrequency == 2.5) word |= 1;
    out.put({0x21, static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF)});
    if (common.batterySave == Switch::Off) {
        out.put({0, 0, 0});
    } else {
        // OFF time goes before ON time. The defaults 200 ms, 800 ms and 6 s become 24, 98 and 3.
        out.put({timeCode(std::nearbyint(common.batterySaveOffMs / batteryUnitMs)),
                 timeCode(std::nearbyint(common.batterySaveOnMs / batteryUnitMs)),
                 timeCode(std::nearbyint(common.batterySaveResumeSec / 2.0))});
    }
    if (common.timeOutTimer == Switch::Off) {
        out.put({0, 0});
    } else {
        // Minutes become whole seconds, then units of 2 s: 0.5 gives 15, and 8.5 gives 255, the
        // most a byte holds.
        out.put({timeCode(std::nearbyint(std::nearbyint(common.txTimeOutMinutes * 60) / 2)),
                 timeCode(std::nearbyint(common.txInhibitSeconds / 2.0))});
    }
    out.put({0x18, 0x06, 0x00, 0x00, 0x00, 0x00, vhf ? vhfBandCode : uhfBandCode, 0xAA});

    // Keeps the transmit blocks for their second copy in the tail.
    std::array<SynthBlock, channelCount + 1> tx{};
    for (int first = 1; first <= channelCount; first += groupSize) {
        for (int n = first; n < first + groupSize; ++n)
            out.put(receiveBlock(data.channel(n), setup));
        for (int n = first; n < first + groupSize; ++n) {
            tx[n] = transmitBlock(data.channel(n), setup);
            out.put(tx[n]);
        }
        for (int n = first; n < first + groupSize; ++n) out.put(toneBlock(data.channel(n), vhf));
    }

    // The channel groups end at offset 112; 48 bytes of empty blocks put the second transmit copy
    // at 160.
    out.repeat(emptySynthBlock, 8);
    out.repeat(emptyToneBlock, 4);
    for (int n = 1; n <= channelCount; ++n) out.put(tx[n]);
    out.repeat(emptyToneBlock, 4);
    out.repeat(emptySynthBlock, 2);
    out.put({0x01, 0x02, 0x03, 0x04, 0xFF, 0x02, 0x00, 0x00});
    out.repeat(emptySynthBlock, 2);
    out.put({0x05, 0x06, 0x07, 0x08, 0x00, 0x02, 0x00, 0x00});
    out.repeat(emptyToneBlock, 2);
    out.put({0x09, 0x0A, 0x0B, 0x0C, 0x00, 0x02, 0x00, 0x00});
    return image;
}

RadioData imageReadBack(const RadioData& data) {
    RadioData back;
    SessionState session;
    resetRadioData(back, session);
    applyRadioImage(back, session, buildRadioImage(data));
    return back;
}

void applyRadioImage(RadioData& data, SessionState& session, const RadioImage& image) {
    // Clearing first leaves defaults wherever the image gives a channel no tone data.
    resetAllChannels(data, session);
    data.band = image[bandOffset] == uhfBandCode ? Band::Uhf : Band::Vhf;
    data.referenceFrequency = referenceFromCode(image[2]);

    CommonData& common = data.common;
    const int16_t offMs = batteryTimeMs(image[3]);
    // A zero OFF time means the saver is off, whatever the other two bytes hold; a code of 1 also
    // rounds to zero.
    if (offMs == 0) {
        common.batterySave = Switch::Off;
        common.batterySaveOnMs = 800;
        common.batterySaveOffMs = 200;
        common.batterySaveResumeSec = 6;
    } else {
        common.batterySave = Switch::On;
        common.batterySaveOffMs = offMs;
        common.batterySaveOnMs = batteryTimeMs(image[4]);
        common.batterySaveResumeSec = static_cast<int16_t>(image[5] * 2);
    }
    const int timeOutSec = image[6] * 2;
    if (timeOutSec == 0) {
        common.timeOutTimer = Switch::Off;
        common.txTimeOutMinutes = 0.5;
        common.txInhibitSeconds = 6;
    } else {
        common.timeOutTimer = Switch::On;
        common.txTimeOutMinutes = timeOutSec / 60.0;
        common.txInhibitSeconds = static_cast<int16_t>(image[7] * 2);
    }

    SynthSetup setup{data.band == Band::Vhf, data.referenceFrequency, data.synthReferenceDivider};
    for (int group = 0; group < 2; ++group) {
        const int base = channelsOffset + group * groupBytes;
        // Group 1, i = 0 is channel 5.
        auto channel = [&](int i) -> ChannelRecord& {
            return data.channel(group * groupSize + i + 1);
        };
        for (int i = 0; i < groupSize; ++i)
            channel(i).rxFrequency =
                decodeSynthBlock(slice<4>(image, base + 4 * i), Direction::Receive, setup);
        for (int i = 0; i < groupSize; ++i)
            channel(i).txFrequency =
                decodeSynthBlock(slice<4>(image, base + 16 + 4 * i), Direction::Transmit, setup);
        // Must follow the RX loop, whose result decides whether the tone block counts.
        for (int i = 0; i < groupSize; ++i)
            if (channel(i).rxFrequency >= lowestImageFrequencyMhz)
                decodeToneBlock(slice<4>(image, base + 32 + 4 * i), channel(i));
    }
    data.synthReferenceDivider = setup.synthReferenceDivider;
    session.currentChannel = 1;
}

}  // namespace radio
