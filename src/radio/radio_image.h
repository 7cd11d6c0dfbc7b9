#pragma once
// The radio's 256-byte memory image: built from the data set for Program,
// applied to the data set after Read. Byte n of the image (counting from 0)
// sits at radio memory address n.

#include <array>
#include <cstdint>

#include "radio/radio_data.h"

namespace radio {

constexpr int imageSize = 256;
using RadioImage = std::array<uint8_t, imageSize>;

// The image of the data set. Reads `referenceFrequency`, which the
// programming data check has just found.
RadioImage buildRadioImage(const RadioData& data);

// What a Read brings back from a radio programmed with the data set: the
// image of data applied to the start-up data set, with its rounded
// frequencies and what else the image cannot carry left out. Reads
// `referenceFrequency`, as buildRadioImage does.
RadioData imageReadBack(const RadioData& data);

// Overwrites the band, the reference frequency, the common data and all
// channels from an image; the first channel becomes current.
void applyRadioImage(RadioData& data, SessionState& session, const RadioImage& image);

}  // namespace radio
