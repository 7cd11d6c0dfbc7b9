/*
 * Checks the tone block bytes from single codes up to whole blocks. The first tests fix encoding
 * and decoding of one direction, including indexes and codes outside the tables, and a round trip
 * then runs through every CTCSS and DCS index. The last ones cover the filter bounds and the
 * four-byte block, where the two directions and the flags affect each other.
 */
#include "radio/tone_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace radio {
namespace {

// The third number is the tone type of the other direction, which changes the result only when
// this direction has no tone. The last DCS index, 104, gives (104 - 1) * 2 = 206, plus 1 when
// inverted. Indexes just outside a table, negative ones and unknown types must all fall back to
// 0xC0 instead of reading past the table.
TEST(ToneCodesTest, CodeOfOneDirection) {
    struct Case {
        const char* name;
        int16_t type, index, other;
        uint8_t code;
    };
    const std::vector<Case> cases = {
        {"no tone beside no tone", ToneType::NoTone, 1, ToneType::NoTone, 0xC0},
        {"no tone beside ctcss", ToneType::NoTone, 5, ToneType::Ctcss, 0xC0},
        {"no tone beside dcs invert", ToneType::NoTone, 1, ToneType::DcsInvert, 0xFE},
        {"no tone beside dcs", ToneType::NoTone, 1, ToneType::DcsNonInvert, 0xFE},
        {"ctcss 67.0", ToneType::Ctcss, 1, ToneType::NoTone, 0xFC},
        {"ctcss 100.0", ToneType::Ctcss, 12, ToneType::NoTone, 0x34},
        {"ctcss 131.8", ToneType::Ctcss, 20, ToneType::Ctcss, 0x24},
        {"ctcss 250.3", ToneType::Ctcss, 38, ToneType::NoTone, 0x00},
        {"ctcss index 0", ToneType::Ctcss, 0, ToneType::NoTone, 0xC0},
        {"ctcss index 39", ToneType::Ctcss, 39, ToneType::NoTone, 0xC0},
        {"dcs invert first", ToneType::DcsInvert, 1, ToneType::NoTone, 0x01},
        {"dcs non-invert first", ToneType::DcsNonInvert, 1, ToneType::NoTone, 0x00},
        {"dcs invert last", ToneType::DcsInvert, 104, ToneType::NoTone, 207},
        {"dcs non-invert last", ToneType::DcsNonInvert, 104, ToneType::DcsInvert, 206},
        // Collides with the no-tone code: the radio reads it back as no tone.
        {"dcs non-invert 97", ToneType::DcsNonInvert, 97, ToneType::NoTone, 0xC0},
        {"dcs index 105", ToneType::DcsInvert, 105, ToneType::NoTone, 0xC0},
        {"dcs index 0", ToneType::DcsNonInvert, 0, ToneType::NoTone, 0xC0},
        {"dcs negative index", ToneType::DcsInvert, -3, ToneType::NoTone, 0xC0},
        {"unknown type", 9, 1, ToneType::NoTone, 0xC0},
        {"unknown other type", ToneType::NoTone, 1, 0, 0xC0},
    };
    for (const Case& c : cases) EXPECT_EQ(toneCode(c.type, c.index, c.other), c.code) << c.name;
}

// An unknown CTCSS code gives index 0, while a DCS code past the table keeps its computed index:
// 208 / 2 + 1 = 105, and 0xFD, which is 253, gives 126 + 1 = 127 and is inverted because it is
// odd.
TEST(ToneCodesTest, DecodeOfOneDirection) {
    struct Case {
        const char* name;
        uint8_t code;
        bool dcs;
        int16_t type, index;
    };
    const std::vector<Case> cases = {
        {"no tone", 0xC0, false, ToneType::NoTone, 1},
        {"no tone beside dcs", 0xFE, true, ToneType::NoTone, 1},
        {"no tone 0xFF", 0xFF, false, ToneType::NoTone, 1},
        {"ctcss 67.0", 0xFC, false, ToneType::Ctcss, 1},
        {"ctcss 250.3", 0x00, false, ToneType::Ctcss, 38},
        {"ctcss unknown code", 0x02, false, ToneType::Ctcss, 0},
        {"dcs invert", 0x01, true, ToneType::DcsInvert, 1},
        {"dcs non-invert", 206, true, ToneType::DcsNonInvert, 104},
        {"dcs non-invert 97", 0xC0, true, ToneType::NoTone, 1},
        {"dcs beyond the table", 208, true, ToneType::DcsNonInvert, 105},
        {"ctcss code read as dcs", 0xFD, true, ToneType::DcsInvert, 127},
    };
    for (const Case& c : cases) {
        // Starting from 0 shows that the call writes the outputs itself: a no-tone code must leave
        // index 1, not the 0 put here.
        int16_t type = 0, index = 0;
        decodeToneCode(c.code, c.dcs, type, index);
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

// Encodes and decodes every index of both tables. The DCS argument must match the tone type being
// tried, since the code byte alone does not tell CTCSS from DCS.
TEST(ToneCodesTest, EveryToneComesBack) {
    for (int16_t i = 1; i <= 38; ++i) {
        int16_t type = 0, index = 0;
        decodeToneCode(toneCode(ToneType::Ctcss, i, ToneType::Ctcss), false, type, index);
        EXPECT_EQ(type, ToneType::Ctcss);
        EXPECT_EQ(index, i);
    }
    for (int16_t t : {ToneType::DcsInvert, ToneType::DcsNonInvert}) {
        for (int16_t i = 1; i <= 104; ++i) {
            // Index 97 non-inverted encodes as (97 - 1) * 2 = 192 = 0xC0, which decodes as no
            // tone. The inverted form gives 193 and does come back.
            if (t == ToneType::DcsNonInvert && i == 97) continue;  // shares the no-tone code
            int16_t type = 0, index = 0;
            decodeToneCode(toneCode(t, i, ToneType::NoTone), true, type, index);
            EXPECT_EQ(type, t) << i;
            EXPECT_EQ(index, i) << i;
        }
    }
}

// Each bound belongs to the band below it, so 149.0 gives 0xDF and 149.005 already 0x7F. Codes
// repeat on both sides of the range: 0xDF also serves 157.5, so a code alone does not identify its
// band.
TEST(ToneCodesTest, VhfFilterBoundaries) {
    struct Case {
        double mhz;
        uint8_t code;
    };
    for (const Case& c : std::vector<Case>{{136.0, 0xFE},
                                           {139.0, 0xFE},
                                           {139.005, 0xFD},
                                           {140.5, 0xFD},
                                           {142.0, 0xFB},
                                           {143.5, 0xF7},
                                           {146.5, 0xEF},
                                           {149.0, 0xDF},
                                           {149.005, 0x7F},
                                           {151.5, 0x7F},
                                           {151.505, 0xBF},
                                           {154.0, 0xBF},
                                           {157.5, 0xDF},
                                           {161.0, 0xEF},
                                           {164.0, 0xF7},
                                           {167.0, 0xFB},
                                           {171.0, 0xFD},
                                           {171.005, 0xFE},
                                           {175.0, 0xFE}})
        EXPECT_EQ(vhfFilterCode(c.mhz), c.code) << c.mhz;
}

TEST(ToneCodesTest, ToneBlockCodesFilterAndFlags) {
    ChannelRecord ch;
    ch.rxFrequency = 150.0;
    ch.txFrequency = 150.0;
    ch.rxToneType = ToneType::NoTone;
    ch.txToneType = ToneType::DcsInvert;
    ch.txToneIndex = 2;
    ch.busyLockout = Switch::On;
    ch.txTimeOutEnabled = Switch::On;
    // The receive side has no tone but stands beside DCS, hence 0xFE. Transmit index 2 inverted
    // gives 0x03, 150.0 MHz falls in the band up to 151.5, and the equal frequencies add the
    // simplex bit.
    EXPECT_EQ(encodeToneBlock(ch, true), (ToneBlock{0xFE, 0x03, 0x7F, 0x40 | 0x08 | 0x02 | 0x01}));
    // Without Vhf the filter byte is 0 whatever the frequency.
    EXPECT_EQ(encodeToneBlock(ch, false)[2], 0x00);

    // Reuses the record with the opposite switches, so that each flag is seen both set and clear.
    // The transmit index is still 2, now read as the second CTCSS tone, 0x7C. With DCS gone the
    // receive code returns to 0xC0, and the 5 kHz offset clears the simplex bit.
    ch.txToneType = ToneType::Ctcss;
    ch.txFrequency = 150.005;
    ch.busyLockout = Switch::Off;
    ch.txTimeOutEnabled = Switch::Off;
    ch.ctcssLockout = Switch::On;
    ch.txInhibitEnabled = Switch::On;
    EXPECT_EQ(encodeToneBlock(ch, false), (ToneBlock{0xC0, 0x7C, 0x00, 0x10 | 0x04}));
}

// The switches whose bits are clear are expected to be Off only because each block is decoded into
// a fresh record; decoding itself just turns switches on.
TEST(ToneCodesTest, ToneBlockDecodeSetsSwitchesAndTones) {
    ChannelRecord ch;
    decodeToneBlock({0xFE, 0x03, 0x7F, 0x40 | 0x10 | 0x04 | 0x01}, ch);
    EXPECT_EQ(ch.rxToneType, ToneType::NoTone);
    EXPECT_EQ(ch.txToneType, ToneType::DcsInvert);
    EXPECT_EQ(ch.txToneIndex, 2);
    EXPECT_EQ(ch.ctcssLockout, Switch::On);
    EXPECT_EQ(ch.txInhibitEnabled, Switch::On);
    EXPECT_EQ(ch.busyLockout, Switch::Off);
    EXPECT_EQ(ch.txTimeOutEnabled, Switch::Off);

    // A second record keeps the switches set above from carrying over. Without the DCS bit, 0x34
    // is looked up in the CTCSS table and found at index 12.
    ChannelRecord ctcss;
    decodeToneBlock({0x34, 0xC0, 0x00, 0x08 | 0x02}, ctcss);
    EXPECT_EQ(ctcss.rxToneType, ToneType::Ctcss);
    EXPECT_EQ(ctcss.rxToneIndex, 12);
    EXPECT_EQ(ctcss.txToneType, ToneType::NoTone);
    EXPECT_EQ(ctcss.busyLockout, Switch::On);
    EXPECT_EQ(ctcss.txTimeOutEnabled, Switch::On);
    EXPECT_EQ(ctcss.ctcssLockout, Switch::Off);
}

}  // namespace
}  // namespace radio
