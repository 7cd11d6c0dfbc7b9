#pragma once
// The differences between two data sets, as lines for the user: first the
// radio-wide items by name ("Band: UHF -> VHF", "Battery Save ON Time: 800 ->
// 850"), then "channel N: ITEM: A -> B" for channels 1 to 8 in the order of
// the channel editor's fields, with the editor's names. Frequencies are
// written in full as number text; a tone as its type and value together
// ("CTCSS 100.0", "DCS Invert 023", "NO TONE"), so that the index left behind
// in a direction without a tone makes no difference.

#include <string>
#include <vector>

#include "radio/radio_data.h"

namespace radio {

// Empty when the data sets are the same in every item that a data file keeps.
std::vector<std::string> dataSetDifferences(const RadioData& a, const RadioData& b);

}  // namespace radio
