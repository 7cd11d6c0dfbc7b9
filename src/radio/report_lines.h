#pragma once
// The lines of the printed report of a data set: an optional file-name line,
// the title with the band, the common data, and the programmed channels two
// by two in two columns. The lines are 7-bit text without line ends; the
// page feed (14 empty lines whenever the line counter has reached 50 at a
// check) is part of them, so the lines are the same whether they go to a
// printer or to a file.

#include <string>
#include <string_view>
#include <vector>

#include "radio/radio_data.h"

namespace radio {

// The line Print sends first, to see whether the printer answers.
constexpr std::string_view printerTestLine = "    ";

// The channels of one block of the report: first and second column, 0 = empty.
struct ChannelPair {
    int first = 0;
    int second = 0;
};

// The channel blocks: from channel 1 on, the next two programmed channels
// (rxFrequency above 100.0 MHz) form a block while channels are left to look
// at; a search that finds none gives an empty block (0, 0) and ends the list.
std::vector<ChannelPair> reportChannelPairs(const RadioData& data);

// The report after the printer test line, as the blocks that Print sends with
// a check for Esc before each block but the first: the heading (file name and
// title), the battery save part, the time-out timer part, then one block of
// eleven lines (and any page feed) per channel pair. name is printed on the
// "FILE NAME:" line; an empty name or one of blanks only prints no such line.
// Characters of the name outside printable 7-bit text print as "?".
std::vector<std::vector<std::string>> reportBlocks(const RadioData& data, std::string_view name);

}  // namespace radio
