#include "radio/synthesiser.h"

#include <cmath>
#include <limits>

namespace radio {
namespace {

// Fine-step mode: a channel step below 2.52 kHz (2.5 kHz in practice) is made
// by a reference divider chosen per frequency.
constexpr double fineStepBelowKhz = static_cast<double>(2.52f);
constexpr double fineStepDividerBelowKhz = static_cast<double>(2.6f);

constexpr int lowestDivider = 1261;
constexpr int highestDivider = 2571;

// Round to nearest, ties to even, then saturate so that out-of-range values
// from damaged data cannot overflow.
int32_t roundToInt32(double x) {
    const double r = std::nearbyint(x);
    if (std::isnan(r)) return 0;
    if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

// Vhf radios skip bit 6 of the divider: a 0 is inserted there and the bits
// above move up one place.
uint32_t insertVhfBit(uint32_t n) {
    return ((n & ~0x3Fu) << 1) | (n & 0x3Fu);
}

uint32_t removeVhfBit(uint32_t nPrime) {
    const auto half = static_cast<uint32_t>(std::nearbyint(nPrime / 2.0));
    return (half & ~0x3Fu) | (nPrime & 0x3Fu);
}

bool inside(double r, float low, float high) {
    return r > static_cast<double>(low) && r < static_cast<double>(high);
}

}  // namespace

uint16_t referenceWord(double referenceKhz) {
    if (inside(referenceKhz, 2.48f, 2.52f)) return 0x2701;
    if (inside(referenceKhz, 4.98f, 5.02f)) return 0x2760;
    if (inside(referenceKhz, 6.23f, 6.27f)) return 0x1F80;
    if (inside(referenceKhz, 12.48f, 12.52f)) return 0x0FC0;
    return 0x07E0;
}

int searchReferenceDivider(double frequencyMhz, Direction direction, SynthSetup& setup) {
    // The receive form matches the Vhf receiver, whose oscillator runs above.
    const double targetHz = direction == Direction::Receive
                                ? (frequencyMhz + intermediateFrequencyMhz) * 1000000
                                : frequencyMhz * 1000000;
    double bestError = 5000;
    int found = 0;
    setup.synthReferenceDivider = 1;
    for (int r = lowestDivider; r <= highestDivider; ++r) {
        const double n = std::nearbyint(targetHz * r / referenceOscillatorHz + 0.5);
        const double error = std::fabs(referenceOscillatorHz * n / r - targetHz);
        if (error < bestError) {
            bestError = error;
            setup.synthReferenceDivider = r;
            found = r;
        }
    }
    return found;
}

SynthBlock encodeSynthBlock(double frequencyMhz, Direction direction, SynthSetup& setup) {
    uint16_t w = 0;
    if (setup.referenceKhz < fineStepBelowKhz)
        w = static_cast<uint16_t>(4 * searchReferenceDivider(frequencyMhz, direction, setup));
    const double stepKhz = setup.referenceKhz < fineStepDividerBelowKhz
                               ? referenceOscillatorKhz / setup.synthReferenceDivider
                               : setup.referenceKhz;

    int32_t n;
    if (direction == Direction::Transmit)
        n = roundToInt32(frequencyMhz / stepKhz * 1000);
    else if (setup.vhf)
        n = roundToInt32((frequencyMhz * 1000 + intermediateFrequencyKhz) / stepKhz);
    else
        n = roundToInt32((frequencyMhz - intermediateFrequencyMhz) / stepKhz * 1000);

    uint32_t nPrime = static_cast<uint32_t>(n);
    if (setup.vhf) nPrime = insertVhfBit(nPrime);
    const auto k = static_cast<uint8_t>((nPrime >> 16) & 1);
    return {static_cast<uint8_t>(w >> 8), static_cast<uint8_t>((w & 0xFF) | k),
            static_cast<uint8_t>((nPrime >> 8) & 0xFF), static_cast<uint8_t>(nPrime & 0xFF)};
}

double decodeSynthBlock(const SynthBlock& block, Direction direction, SynthSetup& setup) {
    // Only a divider of 0 marks an empty block: 65536 (bit 16 alone, as for
    // 454.5500 MHz receive on Uhf) is a real channel.
    const uint32_t nPrime = (block[1] & 1u) * 65536 + block[2] * 256u + block[3];
    if (nPrime == 0) return 0;
    double stepKhz = setup.referenceKhz;
    if (setup.referenceKhz == 2.5) {
        const int r = static_cast<int>(std::nearbyint((block[0] * 256 + block[1]) / 4.0)) & 0x3FFF;
        // A block without a reference divider names no frequency.
        if (r == 0) return 0;
        setup.synthReferenceDivider = r;
        stepKhz = referenceOscillatorKhz / r;
    }
    const uint32_t n = setup.vhf ? removeVhfBit(nPrime) : nPrime;
    double f = n * stepKhz / 1000;
    if (direction == Direction::Receive) f += setup.vhf ? -44.95 : 44.95;
    return roundToFourDecimals(f);
}

double roundToFourDecimals(double frequencyMhz) {
    const double micro = std::nearbyint(frequencyMhz * 1000000);
    return std::floor((micro + 50) / 100) / 10000;
}

}  // namespace radio
