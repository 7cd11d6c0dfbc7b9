#pragma once
// The eight channels as a channel list, for exchange with CHIRP and with
// spreadsheets: CSV (csv.h) in CHIRP's current column layout, followed by
// this radio's own columns, and one row for each channel with a frequency.
//
//   Location      the channel, 1 to 8
//   Name          empty (the radio has no channel names)
//   Frequency     the RX frequency in MHz with six decimals
//   Duplex        how Offset gives the TX frequency: "" it equals the RX
//   Offset        frequency, "+" or "-" the RX frequency plus or minus Offset,
//                 "split" Offset is the TX frequency, "off" there is none
//   Tone ... CrossMode   the squelch tones (channel_list_tones.h)
//   Mode          "FM"
//   TStep         the channel step in kHz, the common reference frequency
//                 that the programming data check finds; not read back,
//                 since the check finds it again
//   Skip, Comment empty
//   BusyLockout, CtcssLockout, TxTimeOut, TxInhibit   "on" or "off"
//
// CHIRP's Power column is left out: the radio has no power setting, and CHIRP
// refuses an empty Power cell. Lists written by CHIRP before January 2023
// have no RxDtcsCode and CrossMode (17 or 18 columns); they are read as well.
//
// A frequency of 100 MHz or less is no frequency, as the channel editor shows
// it ("000.0000") and the radio image takes it: a channel without an RX
// frequency has no row, a TX frequency of 100 MHz or less is written "off".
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

// Whether a stored channel is one: an RX frequency above 100 MHz.
bool listedChannel(const ChannelRecord& channel);

// A refusal or a warning of export.
struct ExportRefusal {
    int channel = 0;  // 1 to 8; 0 for the data set as a whole
    std::string rule;
};

struct ChannelListWritten {
    std::string text;  // the header and the rows; empty when anything is refused
    std::vector<ExportRefusal> refusals;
    // What import will not take back as the data set has it: a TX frequency
    // of 100 MHz or less that is not 0 (the row says off), a TX tone without
    // a TX frequency, a CTCSS tone beside a DCS code, DCS 703 with polarity
    // N, a time-out or inhibit switch on while the data set's Time Out Timer
    // is off. The list is written all the same.
    std::vector<ExportRefusal> warnings;
};

// The list of a data set. Refused: a frequency that six decimals cannot give
// exactly, a tone outside the tables or of no tone type, a switch neither on
// nor off, a data set that the programming data check refuses (the list has
// no channel step then), and one without a channel to list.
ChannelListWritten writeChannelList(const RadioData& data);

// How the rows of a list are taken.
struct ChannelListOptions {
    // The band; without it, the band in whose range the first listed frequency lies.
    std::optional<int16_t> band;
    // Only the rows whose Location lies in first..second; every row without it.
    struct Range {
        long long first = 0;
        long long second = 0;
    };
    std::optional<Range> locations;
    // The chosen rows are channels 1, 2, ... in file order, whatever their Locations.
    bool renumber = false;
    // A row of Mode NFM is taken as FM, with a note; without it NFM is refused.
    bool nfmAsFm = false;
};

struct ImportRefusal {
    int line = 0;        // the text line of the list (1 is the header)
    std::string column;  // the column's name, or "field N" for a fault of the CSV itself
    std::string rule;
};

// What was taken otherwise than the list says (NFM as FM).
struct ImportNote {
    int line = 0;
    std::string column;
    std::string text;
};

struct ChannelListRead {
    RadioData data;  // complete only when nothing is refused
    std::vector<ImportRefusal> refusals;
    std::vector<ImportNote> notes;
};

// The data set of a list: the radio-wide data of `base`, the band of the
// options, and the channels of the chosen rows. Columns are found by name, in
// any order, once; others (Name, Skip, Power, Comment, the D-STAR columns) are
// ignored. A missing column of CHIRP's, and an empty Mode, count as CHIRP's
// default. A missing one of this radio's, or an empty cell in it, takes the
// value of `base`'s channel of the same number (off when `base` is the
// start-up data). A channel that no row gives is empty, and when `base`'s
// channel is empty too (no listed channel) it stays exactly as `base` stores
// it. Blanks around a value are ignored. Every value that cannot be carried is
// refused, each value on its own; the editor's rules are applied to the rows
// whose values could all be read, and the programming data check to the
// channels. More than eight chosen rows are refused as a whole.
ChannelListRead readChannelList(std::string_view csv, const RadioData& base,
                                const ChannelListOptions& options = {});

}  // namespace radio
