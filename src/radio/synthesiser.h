#pragma once
// The radio's frequency synthesiser words: the reference word of the channel
// step, the 4-byte divider block of one frequency and its decoding, and the
// reference divider search of the fine-step mode.

#include <array>
#include <cstdint>

namespace radio {

// Single-precision constants widened to double: the arithmetic of the radio's
// divider words depends on their exact values.
constexpr double intermediateFrequencyMhz = static_cast<double>(44.95f);
constexpr double intermediateFrequencyKhz = 44950.00076293945;
constexpr double referenceOscillatorKhz = 12600;
constexpr double referenceOscillatorHz = 12600000;

// Frequencies below this are not carried by the image (an empty block).
constexpr double lowestImageFrequencyMhz = 100.0;

enum class Direction { Receive, Transmit };

// Bytes: W high, W low OR K, bits 8 to 15 of N', bits 0 to 7 of N'.
using SynthBlock = std::array<uint8_t, 4>;
constexpr SynthBlock emptySynthBlock{0x00, 0x02, 0x00, 0x00};

// How the synthesiser of one radio is set up: its band and channel step.
struct SynthSetup {
    bool vhf = false;
    double referenceKhz = 0;
    // Scratch of the fine-step mode: the reference divider R last chosen.
    double synthReferenceDivider = 0;
};

// The word of image bytes 2 and 3 for a channel step (kHz).
uint16_t referenceWord(double referenceKhz);

// The fine-step mode's reference divider R (1261 to 2571) that puts the
// frequency closest to a whole multiple of 12.6 MHz / R; the smallest R wins
// among equal errors. Sets the scratch to R, or to 1 and returns 0 when no R
// comes within 5 kHz.
int searchReferenceDivider(double frequencyMhz, Direction direction, SynthSetup& setup);

SynthBlock encodeSynthBlock(double frequencyMhz, Direction direction, SynthSetup& setup);

// The frequency (MHz, rounded to 4 decimals) of a block; 0 for a block
// whose divider is 0, or without a reference divider in the fine-step mode.
double decodeSynthBlock(const SynthBlock& block, Direction direction, SynthSetup& setup);

// Rounds a computed frequency to 4 decimals, half up, free of the binary error
// of the computation (402.00625 gives 402.0063).
double roundToFourDecimals(double frequencyMhz);

}  // namespace radio
