#pragma once
// The eight channels as a channel list, for exchange with CHIRP and with
// spreadsheets: CSV (csv.h) in CHIRP's column layout, with the columns of it
// that say something of this radio's channels, followed by this radio's own
// columns, and one row for each programmed channel.
//
//   Location      the channel, 1 to 8
//   Frequency     the RX frequency in MHz with six decimals
//   Duplex        how Offset gives the TX frequency: "" it equals the RX
//   Offset        frequency, "+" or "-" the RX frequency plus or minus Offset,
//                 "split" Offset is the TX frequency, "off" there is none
//   Tone ... CrossMode   the squelch tones (channel_list_tones.h)
//   Mode          "FM"
//   TStep         the channel step in kHz, the common reference frequency
//                 that the programming data check finds; not read back,
//                 since the check finds it again
//   BusyLockout, CtcssLockout, TxTimeOut, TxInhibit   "on" or "off"
//
// Writing refuses what the list cannot say exactly; reading checks every
// value with the channel editor's field rules and the whole data set with the
// programming data check, so that what it gives could have been typed in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "radio/radio_data.h"

namespace radio {

// The header of the lists that are written, in its order.
const std::vector<std::string>& channelListColumns();

struct ExportRefusal {
    int channel = 0;  // 1 to 8; 0 for the data set as a whole
    std::string rule;
};

struct ChannelListWritten {
    std::string text;  // the header and the rows; empty when anything is refused
    std::vector<ExportRefusal> refusals;
};

// The list of a data set. Refused: a frequency that six decimals cannot give
// exactly, a tone outside the tables or of no tone type, a switch neither on
// nor off, a TX frequency on a channel without an RX frequency, and a data
// set that the programming data check refuses (the list has no channel step
// then). A channel without an RX frequency has no row.
ChannelListWritten writeChannelList(const RadioData& data);

struct ImportRefusal {
    int line = 0;        // the text line of the list (1 is the header)
    std::string column;  // the column's name, or "field N" for a fault of the CSV itself
    std::string rule;
};

struct ChannelListRead {
    RadioData data;  // complete only when nothing is refused
    std::vector<ImportRefusal> refusals;
};

// The data set of a list: the radio-wide data of `base`, the band `band`,
// or without it the band in whose range the first listed frequency lies,
// and the listed channels; the others are empty. Columns are found by name
// in any order; others are ignored, a missing column of CHIRP's counts as
// its default and a missing one of this radio's as "off", and so does an
// empty Mode or switch. Blanks around a value are ignored. Every value that cannot be carried is
// refused, each value on its own; the editor's rules are applied to the rows whose values could all
// be read, and the programming data check to those channels.
ChannelListRead readChannelList(std::string_view csv, const RadioData& base,
                                std::optional<int16_t> band);

}  // namespace radio
