#pragma once
// The data file: a 7-bit text of 89 items, one per line, each line ended by
// CR LF (the last too). Line 1 is the magic "ZORVINA"; then the band, the
// seven common data items, and eight blocks of ten items for channels 1 to 8
// (in each block: RX and TX frequency, RX and TX tone index, RX and TX tone
// type, busy lockout, CTCSS lockout, TX time-out, TX inhibit). Numbers are
// written as number text with one trailing blank (" 1 ", " .5 ").
//
// The reader takes the items as a sequence of tokens, so a file need not keep
// one item per line. Blanks and line ends (CR, LF or CR LF) before an item are
// skipped. A number ends at a blank, a comma or a line end; the magic, with
// its leading blanks skipped, ends at a comma or a line end and must equal
// "ZORVINA" exactly (letter case and blanks count). A comma after an item,
// blanks before it allowed, belongs to that item, so ",," holds an empty item.
// Items after the 89th are never read.
//
// Unreadable items leave their field as it was: an item that is missing (the
// file ends early), empty, longer than 512 characters, not a decimal number,
// or out of range for its field (beyond -32768 to 32767 for the 16-bit
// fields, beyond a double's range for the reals). Since the channels are reset
// before they are read, such a channel item keeps its reset value; a common
// data item keeps its value from before the load. A fraction in a 16-bit
// field is rounded to the nearest whole number (halves away from zero). A
// band other than 2 (Vhf) is read as 1 (Uhf). Other values are taken as they
// are, including tone types, tone indices and switches outside their ranges.

#include <string>
#include <string_view>
#include <vector>

#include "radio/radio_data.h"

namespace radio {

constexpr std::string_view dataFileMagic = "ZORVINA";

// The file's bytes in the steps in which Save writes them, checking for Esc
// before each: the magic and band lines, the seven common data lines, then
// one step of ten lines per channel, 1 to 8. Every line ends with CR LF.
std::vector<std::string> dataFileSteps(const RadioData& data);

// The whole file: the steps joined.
std::string dataFileText(const RadioData& data);

enum class DataFileRead {
    NotDataFile,  // the first item is missing or is not the magic; nothing changed
    Loaded,       // band and common data read, channels reset and read, as far as the file goes
};

// Reads a data file's bytes into data. When the magic is accepted: the band
// and common data are read, then resetAllChannels (which makes channel 1
// current), then the channels. Safe on any bytes.
DataFileRead readDataFile(std::string_view bytes, RadioData& data, SessionState& session);

}  // namespace radio
