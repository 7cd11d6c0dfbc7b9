#include "radio/synthesiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace radio {
namespace {

SynthBlock encode(double mhz, Direction d, bool vhf, double reference) {
    SynthSetup setup{vhf, reference, 0};
    return encodeSynthBlock(mhz, d, setup);
}

double decode(const SynthBlock& block, Direction d, bool vhf, double reference) {
    SynthSetup setup{vhf, reference, 0};
    return decodeSynthBlock(block, d, setup);
}

TEST(SynthesiserTest, ConstantsAreTheWidenedSinglePrecisionValues) {
    EXPECT_EQ(intermediateFrequencyMhz, 44.95000076293945);
    EXPECT_NE(intermediateFrequencyMhz, 44.95);
}

TEST(SynthesiserTest, ReferenceWordByChannelStep) {
    struct Case {
        double khz;
        uint16_t word;
    };
    for (const Case& c : std::vector<Case>{{2.5, 0x2701},
                                           {2.481, 0x2701},
                                           {2.48, 0x07E0},
                                           {5.0, 0x2760},
                                           {5.02, 0x07E0},
                                           {6.25, 0x1F80},
                                           {6.23, 0x07E0},
                                           {12.5, 0x0FC0},
                                           {25.0, 0x07E0},
                                           {0, 0x07E0}})
        EXPECT_EQ(referenceWord(c.khz), c.word) << c.khz;
}

TEST(SynthesiserTest, WorkedBlocks) {
    using D = Direction;
    struct Case {
        const char* name;
        double mhz;
        D direction;
        bool vhf;
        double reference;
        SynthBlock block;
    };
    const std::vector<Case> cases = {
        // N = 64808: the local oscillator is 44.95 MHz below on Uhf.
        {"uhf receive 450", 450.0, D::Receive, false, 6.25, {0x00, 0x00, 0xFD, 0x28}},
        // N = 72000 needs bit 16, which goes to bit 0 of the second byte.
        {"uhf transmit 450", 450.0, D::Transmit, false, 6.25, {0x00, 0x01, 0x19, 0x40}},
        {"uhf transmit 409.5875", 409.5875, D::Transmit, false, 6.25, {0x00, 0x00, 0xFF, 0xFE}},
        // N = 65536: bit 16 alone, the low 16 bits 0; still a frequency.
        {"uhf receive 454.55", 454.55, D::Receive, false, 6.25, {0x00, 0x01, 0x00, 0x00}},
        {"vhf transmit 163.84", 163.84, D::Transmit, true, 5.0, {0x00, 0x01, 0x00, 0x00}},
        {"uhf transmit 5 kHz", 450.005, D::Transmit, false, 5.0, {0x00, 0x01, 0x5F, 0x91}},
        // N = 38990 = 0x984E; with a 0 inserted at bit 6, N' = 0x1308E.
        {"vhf receive 150", 150.0, D::Receive, true, 5.0, {0x00, 0x01, 0x30, 0x8E}},
        // N = 30000 = 0x7530, N' = 0xEA30.
        {"vhf transmit 150", 150.0, D::Transmit, true, 5.0, {0x00, 0x00, 0xEA, 0x30}},
        // Fine step: W = 4 R for the reference divider found for the frequency.
        {"vhf fine receive", 150.0025, D::Receive, true, 2.5, {0x1E, 0x98, 0xEC, 0x97}},
        {"vhf fine transmit", 150.0025, D::Transmit, true, 2.5, {0x25, 0x7C, 0xDF, 0x10}},
        {"vhf fine transmit top", 174.9975, D::Transmit, true, 2.5, {0x23, 0x18, 0xF3, 0x9A}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.mhz, c.direction, c.vhf, c.reference), c.block) << c.name;
        EXPECT_EQ(decode(c.block, c.direction, c.vhf, c.reference), c.mhz) << c.name;
    }
}

TEST(SynthesiserTest, ReferenceDividerSearch) {
    SynthSetup setup{true, 2.5, 0};
    EXPECT_EQ(searchReferenceDivider(150.0025, Direction::Receive, setup), 1958);
    EXPECT_EQ(setup.synthReferenceDivider, 1958);
    EXPECT_EQ(searchReferenceDivider(150.0025, Direction::Transmit, setup), 2399);
    // At 0 Hz every divider is exact: the smallest one wins the tie.
    EXPECT_EQ(searchReferenceDivider(0, Direction::Transmit, setup), 1261);
    EXPECT_EQ(setup.synthReferenceDivider, 1261);
}

TEST(SynthesiserTest, FineStepComesBackWithinTheSynthesiserResolution) {
    // The divider search approximates; most channels come back exactly, a few
    // (136.0000 MHz receive among them) a little off, never by 5 kHz.
    EXPECT_EQ(decode(encode(136.0, Direction::Receive, true, 2.5), Direction::Receive, true, 2.5),
              136.0001);
    int exact = 0, total = 0;
    for (int k = 0; k <= 39 * 400; ++k) {
        const double mhz = (13600000 + 250 * k) / 1e5;
        for (Direction d : {Direction::Receive, Direction::Transmit}) {
            const double back = decode(encode(mhz, d, true, 2.5), d, true, 2.5);
            ASSERT_LT(std::abs(back - mhz), 0.005) << mhz;
            ++total;
            if (back == mhz) ++exact;
        }
    }
    EXPECT_GT(exact, total * 9 / 10);
}

TEST(SynthesiserTest, EmptyAndDamagedBlocksDecodeAsNoFrequency) {
    EXPECT_EQ(decode(emptySynthBlock, Direction::Receive, false, 6.25), 0);
    EXPECT_EQ(decode({0x12, 0x34, 0x00, 0x00}, Direction::Transmit, false, 6.25), 0);
    // Fine step without a reference divider.
    EXPECT_EQ(decode({0x00, 0x01, 0xEA, 0x30}, Direction::Transmit, true, 2.5), 0);
}

TEST(SynthesiserTest, OtherStepsDecodeWithTheirStep) {
    // 12.5 and 25 kHz come only from a radio; the divider counts in that step.
    EXPECT_EQ(decode({0x00, 0x00, 0x8C, 0xA0}, Direction::Transmit, false, 12.5), 450.0);
    EXPECT_EQ(decode({0x00, 0x00, 0x46, 0x50}, Direction::Transmit, false, 25.0), 450.0);
}

TEST(SynthesiserTest, DecodedFrequenciesRoundHalfUpWithoutBinaryError) {
    EXPECT_EQ(roundToFourDecimals(402.00625), 402.0063);
    EXPECT_EQ(roundToFourDecimals(402.0062499999), 402.0063);  // 402.006250 at 1 Hz
    EXPECT_EQ(roundToFourDecimals(402.0062494), 402.0062);
    EXPECT_EQ(roundToFourDecimals(449.99999999), 450.0);
    // Every Uhf channel halfway between two 12.5 kHz channels, in units of 10 Hz.
    int wrong = 0;
    for (long u = 40200625; u <= 51199375; u += 1250) {
        const double mhz = u / 1e5;
        const double expected = ((u + 5) / 10) / 1e4;
        for (Direction d : {Direction::Receive, Direction::Transmit})
            if (decode(encode(mhz, d, false, 6.25), d, false, 6.25) != expected) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SynthesiserTest, DamagedFrequencySaturatesTheDivider) {
    // The divider arithmetic must not overflow on a frequency far out of range.
    EXPECT_EQ(encode(1e30, Direction::Transmit, false, 6.25), (SynthBlock{0x00, 0x01, 0xFF, 0xFF}));
    EXPECT_EQ(encode(-1e30, Direction::Transmit, false, 6.25),
              (SynthBlock{0x00, 0x00, 0x00, 0x00}));
}

}  // namespace
}  // namespace radio
