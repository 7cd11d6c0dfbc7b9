/*
 * Turns the radio's channels into CSV text and such text back into channels, collecting every
 * refusal it meets instead of stopping at the first. Writing builds one set of named cells per
 * programmed channel, runs the programming data check, and produces text only when nothing was
 * refused. Reading goes through ListReader: it maps the header, hands each row to a RowReader,
 * settles the band, applies the editor's rules to the rows that could be read, and then checks the
 * channels taken as a whole. Both directions work out transmit frequencies in whole Hz, so that
 * sums and comparisons are exact.
 */
#include "radio/channel_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "radio/channel_list_tones.h"
#include "radio/channel_rules.h"
#include "radio/check_message.h"
#include "radio/csv.h"
#include "radio/number_text.h"
#include "radio/programming_check.h"

namespace radio {
namespace {

constexpr int frequencyPlaces = 6;  // MHz to the Hz
// An offset that is a whole multiple of 0.0001 MHz is written as "+" or "-".
constexpr long long offsetGrain = 100;

// Ties a column to the record field it stands for. Writing and reading go through the same table,
// so a switch added here is handled both ways, but its column must also be in channelListColumns
// to be written.
struct SwitchColumn {
    const char* column;
    int16_t ChannelRecord::*field;
    const char* name;
};

constexpr SwitchColumn switchColumns[] = {
    {"BusyLockout", &ChannelRecord::busyLockout, "busy lockout"},
    {"CtcssLockout", &ChannelRecord::ctcssLockout, "CTCSS lockout"},
    {"TxTimeOut", &ChannelRecord::txTimeOutEnabled, "TX time-out"},
    {"TxInhibit", &ChannelRecord::txInhibitEnabled, "TX inhibit"},
};

// The Hz of a frequency when six decimals give it exactly: the value that
// the text reads back as is the stored one.
std::optional<long long> exactHz(double mhz) {
    // Written as a negated range so that NaN is refused too. The upper limit keeps the Hz value
    // near 1e12 at most, well within what long long and double hold exactly.
    if (!(mhz >= 0 && mhz < 1e6)) return std::nullopt;
    const long long hz = std::llround(mhz * 1e6);
    // 145.0125 rounds to 145012500 Hz and divides back to the same double, so it passes.
    // 145.0125004 rounds to the same Hz but does not divide back to itself, so it is refused
    // rather than changed silently.
    if (static_cast<double>(hz) / 1e6 != mhz) return std::nullopt;
    return hz;
}

// The same division as in exactHz, so a frequency taken from a list is exact when it is written
// again.
double mhzOf(long long hz) {
    return static_cast<double>(hz) / 1e6;
}

std::string frequencyText(long long hz) {
    return fixedDecimalText(hz, frequencyPlaces);
}

std::string inexact(const std::string& what, double mhz) {
    const std::string number = realText(mhz);
    // A leading blank of the number is dropped, since the text before it already ends in one.
    return what + " " + number.substr(number[0] == ' ' ? 1 : 0) +
           " has no exact text of six decimals";
}

// Duplex and Offset of exact frequencies in Hz.
void transmitCells(long long rx, long long tx, RowCells& row) {
    // With RX 145600000 and TX 145000000 the offset is -600000, a multiple of 100, so Duplex is
    // "-" and Offset stands for 0.6 MHz. An offset of 12550 Hz leaves a remainder of 50, so the
    // row becomes "split" with the TX frequency itself in Offset.
    const long long offset = tx - rx;
    row["Offset"] = frequencyText(0);
    // Tested before the offset, because with no TX frequency the offset is minus the RX frequency
    // and could be written as "-".
    if (tx == 0) {
        row["Duplex"] = "off";
    } else if (offset == 0) {
        row["Duplex"] = "";
    } else if (offset % offsetGrain == 0) {
        row["Duplex"] = offset > 0 ? "+" : "-";
        row["Offset"] = frequencyText(std::llabs(offset));
    } else {
        row["Duplex"] = "split";
        row["Offset"] = frequencyText(tx);
    }
}

void toneCells(const ChannelRecord& ch, RowCells& row, std::vector<std::string>& refusals) {
    const ToneColumnsWritten tones =
        toneColumns({ch.rxToneType, ch.txToneType, ch.rxToneIndex, ch.txToneIndex});
    // The columns are still copied when there are refusals; channelRow then drops the whole row.
    refusals.insert(refusals.end(), tones.refusals.begin(), tones.refusals.end());
    const ToneColumns& t = tones.columns;
    for (const auto& [column, value] : {std::pair{"Tone", t.tone},
                                        {"rToneFreq", t.rToneFreq},
                                        {"cToneFreq", t.cToneFreq},
                                        {"DtcsCode", t.dtcsCode},
                                        {"DtcsPolarity", t.dtcsPolarity},
                                        {"RxDtcsCode", t.rxDtcsCode},
                                        {"CrossMode", t.crossMode}})
        row[column] = value;
}

void switchCells(const ChannelRecord& ch, RowCells& row, std::vector<std::string>& refusals) {
    for (const SwitchColumn& s : switchColumns) {
        // A value other than the two constants is refused instead of being read as on, since the
        // list could not give it back.
        const int16_t value = ch.*s.field;
        if (value == Switch::On || value == Switch::Off)
            row[s.column] = value == Switch::On ? "on" : "off";
        else
            refusals.push_back(std::string(s.name) + " holds " + std::to_string(value) +
                               ", neither on nor off");
    }
}

// The cells of one channel's row, or nothing with the refusals added.
std::optional<RowCells> channelRow(const ChannelRecord& ch, std::vector<std::string>& refusals) {
    // Every group of cells is tried even after a refusal, so one export names all faults of the
    // channel. `refusals` must be empty on entry: an earlier entry would also suppress the row.
    RowCells row;
    const std::optional<long long> rx = exactHz(ch.rxFrequency);
    if (!rx) refusals.push_back(inexact("RX frequency", ch.rxFrequency));
    const std::optional<long long> tx = exactHz(ch.txFrequency);
    if (!tx) refusals.push_back(inexact("TX frequency", ch.txFrequency));
    if (rx) row["Frequency"] = frequencyText(*rx);
    if (rx && tx) transmitCells(*rx, *tx, row);
    toneCells(ch, row, refusals);
    row["Mode"] = "FM";
    switchCells(ch, row, refusals);
    if (!refusals.empty()) return std::nullopt;
    return row;
}

// A row of the list read into a channel.
struct ListedChannel {
    int line = 0;
    int location = 0;  // 0 when refused
    ChannelRecord record;
    bool clean = false;    // every value of the row could be read
    std::string txColumn;  // the column that gives the TX frequency: Offset, else Frequency
};

// One row's values, read into a channel; every refusal is noted.
class RowReader {
  public:
    // Serves one row only, since `clean_` is never set back to true. The refusals are held by
    // reference and must outlive the reader.
    RowReader(int line, RowCells cells, std::vector<ImportRefusal>& refusals)
        : line_(line), cells_(std::move(cells)), refusals_(refusals) {}

    // The channel of the row, with `clean` false when a value was refused.
    ListedChannel read() {
        ListedChannel listed;
        listed.line = line_;
        listed.location = location();
        ChannelRecord& ch = listed.record;
        const std::optional<long long> rx = frequency("Frequency", cell("Frequency", ""));
        // An RX frequency of 0 marks a channel as not programmed, as writeChannelList also treats
        // it, so a row cannot stand for one.
        if (rx && *rx == 0) refuse("Frequency", "a listed channel needs an RX frequency");
        const std::string duplex = cell("Duplex", "");
        // Remembered for later refusals of the TX frequency, so that they point at the cell the
        // user has to change.
        listed.txColumn =
            duplex == "+" || duplex == "-" || duplex == "split" ? "Offset" : "Frequency";
        // An unreadable RX frequency counts as 0 here only so that Duplex and Offset are still
        // examined; the row is already refused.
        const std::optional<long long> tx = transmit(duplex, rx.value_or(0));
        if (rx) ch.rxFrequency = mhzOf(*rx);
        if (tx) ch.txFrequency = mhzOf(*tx);
        tones(ch);
        const std::string mode = cell("Mode", "FM");
        // The mode is checked but not stored.
        if (!mode.empty() && mode != "FM")
            refuse("Mode", quotedField(mode) + " is not carried: this radio has FM only");
        for (const SwitchColumn& s : switchColumns) ch.*s.field = switchValue(s.column);
        listed.clean = clean_;
        return listed;
    }

  private:
    int location() {
        const std::string value = cell("Location", "");
        // Exactly one character is accepted, so "08" and "1.0" are refused. The 0 returned for a
        // refused value tells readRow to leave the row out.
        const bool digit = value.size() == 1 && value[0] >= '1' && value[0] <= '8';
        if (!digit) refuse("Location", quotedField(value) + " is no channel 1 to 8");
        return digit ? value[0] - '0' : 0;
    }

    std::optional<long long> frequency(const char* column, const std::string& value) {
        const std::optional<long long> hz = parseFixedDecimal(value, frequencyPlaces);
        if (!hz)
            refuse(column, quotedField(value) + " is no frequency in MHz of six decimals or fewer");
        return hz;
    }

    // The TX frequency in Hz that Duplex and Offset give beside `rx`.
    std::optional<long long> transmit(const std::string& duplex, long long rx) {
        // With RX 145600000, "-" and an Offset of 0.6 MHz give 145000000. "split" takes Offset as
        // it stands, and an Offset of 0 then gives the same result as "off".
        if (duplex == "") return rx;
        if (duplex == "off") return 0;
        if (duplex != "+" && duplex != "-" && duplex != "split") {
            refuse("Duplex", quotedField(duplex) + " is none of '', +, -, split, off");
            return std::nullopt;
        }
        // The default applies only when the list has no Offset column; an empty cell is passed on
        // to be parsed as it is.
        const std::string value = cell("Offset", "0");
        const std::optional<long long> offset = frequency("Offset", value);
        if (!offset) return std::nullopt;
        const long long tx = duplex == "split" ? *offset
                             : duplex == "+"   ? rx + *offset
                                               : rx - *offset;
        if (tx < 0) {
            refuse("Offset", quotedField(value) + " below the RX frequency is no TX frequency");
            return std::nullopt;
        }
        return tx;
    }

    void tones(ChannelRecord& ch) {
        // The tone columns are read together from the whole row. Types and indices are stored even
        // when a column is refused, which does no harm because such a row is not clean and never
        // reaches the data set.
        const ChannelTonesRead read = readToneColumns(cells_);
        for (const ColumnRefusal& r : read.refusals) refuse(r.column, r.rule);
        ch.rxToneType = read.tones.rxType;
        ch.txToneType = read.tones.txType;
        ch.rxToneIndex = read.tones.rxIndex;
        ch.txToneIndex = read.tones.txIndex;
    }

    int16_t switchValue(const char* column) {
        std::string value = cell(column, "off");
        // Accepts "ON" or "Off" as spreadsheets may write them. The cast to unsigned char is
        // needed because tolower is undefined for negative char values.
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value == "on") return Switch::On;
        // The message quotes the cell as it was written, not the lower-case copy. The Off returned
        // after a refusal is only a filler.
        if (value != "off" && !value.empty())
            refuse(column, quotedField(cell(column, "")) + " is neither on nor off");
        return Switch::Off;
    }

    std::string cell(std::string_view column, std::string_view otherwise) const {
        // `otherwise` stands for a missing column, not for an empty cell, so callers must deal
        // with "" themselves.
        const auto it = cells_.find(column);
        return it == cells_.end() ? std::string(otherwise) : it->second;
    }

    void refuse(std::string_view column, std::string rule) {
        refusals_.push_back({line_, std::string(column), std::move(rule)});
        // Each refusal of a row goes through here, so a clean row is one without any refusal of
        // its own.
        clean_ = false;
    }

    int line_;
    RowCells cells_;
    std::vector<ImportRefusal>& refusals_;
    bool clean_ = true;
};

std::string trimmed(std::string_view value) {
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "";
    // For "  FM " the first position is 2 and the last is 3, which gives a length of 2. The early
    // return matters because a blank value has no such positions.
    return std::string(value.substr(first, value.find_last_not_of(" \t") - first + 1));
}

// A rule's message as one line: "You cannot select TX tone|while ...|".
std::string oneLine(std::string text) {
    for (char& c : text) c = c == '|' ? ' ' : c;
    // Bars at either end have become blanks by now and are trimmed off.
    return trimmed(text);
}

// Reads a whole list: the header, the rows, then the rules of the channels
// together.
class ListReader {
  public:
    ListReader(const RadioData& base, std::optional<int16_t> band) : band_(band) {
        result_.data = base;
        // The channels of `base` are emptied first, so a channel that is not listed, or whose row
        // is refused, stays empty rather than keeping its old content.
        for (int n = 1; n <= channelCount; ++n) resetChannel(result_.data, n);
    }

    ChannelListRead read(std::string_view csv) {
        const CsvText text = readCsv(csv);
        // An empty result with a CSV error is reported through that error below, not as a missing
        // header as well.
        if (text.records.empty() && !text.error)
            refuse(1, "Location", "the list has no header line");
        // Without the required columns each row would only repeat the header's fault, so no row is
        // read. Records before a CSV error are still read.
        if (!text.records.empty() && readHeader(text.records.front())) {
            for (std::size_t i = 1; i < text.records.size(); ++i) readRow(text.records[i]);
        }
        if (text.error) {
            refuse(text.error->line, "field " + std::to_string(text.error->field),
                   text.error->reason);
        }
        // Must come after the rows, from which the band may be inferred, and before the editor's
        // rules, which depend on it.
        result_.data.band = band_ ? *band_ : inferredBand();
        for (const ListedChannel& listed : channels_) {
            if (listed.clean && keepsEditorRules(listed))
                result_.data.channel(listed.location) = listed.record;
        }
        // Looks at result_.data, so it has to follow the loop that stores the channels.
        checkProgramming(text.records.empty() ? 1 : text.records.front().line);
        // Refusals were added stage by stage and not in line order. The stable sort puts them in
        // line order and keeps the order of discovery within a line.
        std::stable_sort(
            result_.refusals.begin(), result_.refusals.end(),
            [](const ImportRefusal& a, const ImportRefusal& b) { return a.line < b.line; });
        // Moves the result out, so a ListReader can read one list only.
        return std::move(result_);
    }

  private:
    // Finds the columns; false when the rows cannot be read.
    bool readHeader(const CsvRecord& header) {
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const std::string name = trimmed(header.fields[i]);
            // A column that is ignored may appear more than once. TStep belongs to the written
            // header but is not read, so it is left out as well.
            const bool read = name != "TStep" &&
                              std::find(channelListColumns().begin(), channelListColumns().end(),
                                        name) != channelListColumns().end();
            // The insertion comes first in the condition, so it happens for every name, and the
            // first column of a name is the one kept.
            if (!columns_.try_emplace(name, i).second && read)
                refuse(header.line, name, "the column is there twice");
        }
        bool complete = true;
        for (const char* required : {"Location", "Frequency"}) {
            if (columns_.contains(required)) continue;
            refuse(header.line, required, "the list has no such column");
            complete = false;
        }
        return complete;
    }

    void readRow(const CsvRecord& record) {
        RowCells cells;
        // A row shorter than the header gets empty cells at its end, the same as if they had been
        // written empty.
        for (const auto& [name, index] : columns_)
            cells[name] = index < record.fields.size() ? trimmed(record.fields[index]) : "";
        // The reader adds its refusals straight to the result. It runs before the location is
        // looked at, so a row without a valid channel still has its other faults reported.
        ListedChannel listed = RowReader(record.line, std::move(cells), result_.refusals).read();
        if (listed.location == 0) return;
        if (const auto it = lines_.find(listed.location); it != lines_.end()) {
            refuse(listed.line, "Location",
                   "channel " + std::to_string(listed.location) + " is on line " +
                       std::to_string(it->second) + " already");
            return;
        }
        lines_[listed.location] = listed.line;
        // Rows that are not clean are kept too: they still count when the band is inferred, while
        // read checks `clean` before storing them.
        channels_.push_back(std::move(listed));
    }

    // The band in whose range the first listed frequency lies; Uhf when none does.
    int16_t inferredBand() const {
        // Goes row by row with RX before TX, so a TX frequency decides only when the RX frequency
        // of its row and all earlier rows lie in neither range. The ends of a range belong to it.
        for (const ListedChannel& listed : channels_) {
            for (double mhz : {listed.record.rxFrequency, listed.record.txFrequency}) {
                for (int16_t band : {Band::Uhf, Band::Vhf}) {
                    const BandRange range = bandRange(band);
                    if (mhz >= range.lowest && mhz <= range.highest) return band;
                }
            }
        }
        return Band::Uhf;
    }

    // The channel editor's rules for the fields of a row.
    bool keepsEditorRules(const ListedChannel& listed) {
        const ChannelRecord& ch = listed.record;
        // The rules work on the editor's form of a channel, with frequencies as text, so the
        // numbers are turned back into text. The values must follow the member order of
        // WorkingCopy.
        const WorkingCopy copy{
            realText(ch.rxFrequency), realText(ch.txFrequency), ch.rxToneType,  ch.txToneType,
            ch.rxToneIndex,           ch.txToneIndex,           ch.busyLockout, ch.ctcssLockout,
            ch.txTimeOutEnabled,      ch.txInhibitEnabled};
        // Pairs each field to check with the column that is named when its rule is broken. Both
        // tone types are reported under "Tone", and a TX frequency under the column that gave it.
        const std::pair<int, std::string> fields[] = {
            {Field::RxFrequency, "Frequency"},     {Field::RxToneType, "Tone"},
            {Field::TxFrequency, listed.txColumn}, {Field::TxToneType, "Tone"},
            {Field::TxTimeOut, "TxTimeOut"},       {Field::TxInhibit, "TxInhibit"}};
        bool kept = true;
        for (const auto& [field, column] : fields) {
            const std::optional<Message> broken =
                brokenRule(field, copy, result_.data.band, result_.data.common.timeOutTimer);
            // The loop goes on after a broken rule, so each field that breaks one gets its own
            // refusal.
            if (!broken) continue;
            refuse(listed.line, column, oneLine(broken->text));
            kept = false;
        }
        return kept;
    }

    // The programming data check of the channels that were taken.
    void checkProgramming(int headerLine) {
        // Covers only the channels that were stored; rows refused earlier are empty channels here.
        const CheckResult check = checkProgrammingData(result_.data);
        if (check.code == 0) return;
        const std::string reason = checkFailureReason(result_.data, check.failure);
        if (check.failure == CheckFailure::NoProgrammedChannel) {
            // Told only when nothing was refused: refused rows would have been channels.
            if (result_.refusals.empty()) refuse(headerLine, "Frequency", reason);
            return;
        }
        for (const ListedChannel& listed : channels_) {
            // At most one row matches, since a repeated channel was dropped in readRow. The match
            // turns the channel number of the check into a line of the text.
            if (listed.location != check.channel) continue;
            // The TX side is blamed when its frequency is out of range or when the check says so;
            // otherwise the refusal goes to Frequency.
            const bool tx = check.failure == CheckFailure::TxFrequencyOutOfRange || check.txAtFault;
            refuse(listed.line, tx ? listed.txColumn : "Frequency", reason);
        }
    }

    void refuse(int line, std::string column, std::string rule) {
        result_.refusals.push_back({line, std::move(column), std::move(rule)});
    }

    // Empty when the caller gave no band; inferredBand decides then.
    std::optional<int16_t> band_;
    std::map<std::string, std::size_t, std::less<>> columns_;  // name to field, the first of a name
    std::vector<ListedChannel> channels_;                      // rows with a channel of their own
    std::map<int, int> lines_;                                 // channel to its row's line
    ChannelListRead result_;
};

}  // namespace

// Built on the first call and shared afterwards. Its order is the order of the written cells, and
// readHeader uses the same names to tell which repeated columns matter.
const std::vector<std::string>& channelListColumns() {
    static const std::vector<std::string> columns{
        "Location",  "Frequency",   "Duplex",       "Offset",     "Tone",      "rToneFreq",
        "cToneFreq", "DtcsCode",    "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",
        "TStep",     "BusyLockout", "CtcssLockout", "TxTimeOut",  "TxInhibit"};
    return columns;
}

ChannelListWritten writeChannelList(const RadioData& data) {
    ChannelListWritten result;
    std::vector<RowCells> rows;
    for (int n = 1; n <= channelCount; ++n) {
        const ChannelRecord& ch = data.channel(n);
        std::vector<std::string> refusals;
        // A channel with both frequencies 0 is simply not programmed and is passed over without a
        // refusal.
        if (ch.rxFrequency == 0 && ch.txFrequency != 0)
            refusals.push_back("a TX frequency without an RX frequency has no row");
        std::optional<RowCells> row;
        // `row` stays empty for a channel without an RX frequency and for a refused one; the
        // refusals alone tell the two apart.
        if (ch.rxFrequency != 0) row = channelRow(ch, refusals);
        for (std::string& rule : refusals) result.refusals.push_back({n, std::move(rule)});
        if (!row) continue;
        (*row)["Location"] = std::to_string(n);
        rows.push_back(std::move(*row));
    }
    // Checks the data as it stands, whether or not channels were refused above, so its finding is
    // reported together with theirs.
    const CheckResult check = checkProgrammingData(data);
    if (check.code != 0) {
        const int channel = check.failure == CheckFailure::NoProgrammedChannel ? 0 : check.channel;
        result.refusals.push_back({channel, checkFailureReason(data, check.failure)});
    }
    // Returns before the text is begun, so a caller never receives part of a list.
    if (!result.refusals.empty()) return result;

    // Valid only after the check has passed, since the check supplies the frequency. 12.5 becomes
    // 1250 hundredths, written with two decimals; rounding removes small errors of the double.
    const std::string step = fixedDecimalText(std::llround(check.referenceFrequency * 100), 2);
    result.text = csvRecordText(channelListColumns());
    for (RowCells& row : rows) {
        // The step is common to all rows and known only after the check, so it is filled in here
        // and not in channelRow.
        row["TStep"] = step;
        std::vector<std::string> fields;
        // Cells are picked by name in the order of the header, so the order in which channelRow
        // fills them does not matter.
        for (const std::string& column : channelListColumns()) fields.push_back(row[column]);
        result.text += csvRecordText(fields);
    }
    return result;
}

ChannelListRead readChannelList(std::string_view csv, const RadioData& base,
                                std::optional<int16_t> band) {
    // Each call uses a new reader, so nothing carries over from one list to the next.
    return ListReader(base, band).read(csv);
}

}  // namespace radio
