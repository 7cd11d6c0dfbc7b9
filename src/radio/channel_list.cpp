/*
 * Turns a data set of eight channels into CSV text, and such text back into a data set. Writing
 * takes each channel with an RX frequency through channelRow, which gathers cells or refusals,
 * then asks the programming data check; one refusal leaves the text empty. Reading runs in
 * ListReader: the header gives the columns, rows are chosen and numbered, and RowReader turns each
 * row's cells into a ChannelRecord. Then the band is settled, since the editor's rules need it,
 * and the programming check comes last. Both readers append to one shared ChannelListRead, so
 * faults gather instead of stopping at the first.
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
#include "radio/tone_codes.h"

namespace radio {
namespace {

constexpr int frequencyPlaces = 6;  // MHz to the Hz
// An offset that is a whole multiple of 0.0001 MHz is written as "+" or "-".
constexpr long long offsetGrain = 100;
// A frequency of this or less is none: the editor shows "000.0000".
constexpr double noFrequencyMhz = 100;

// The comparison is strict, so 100 itself is no frequency; a NaN compares false and is none
// either.
bool isFrequency(double mhz) {
    return mhz > noFrequencyMhz;
}

// The columns that import reads; every other column is ignored.
constexpr std::string_view readColumns[] = {
    "Location",    "Frequency",    "Duplex",       "Offset",     "Tone",      "rToneFreq",
    "cToneFreq",   "DtcsCode",     "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",
    "BusyLockout", "CtcssLockout", "TxTimeOut",    "TxInhibit"};

// Ties a column to its field in the record, so that one table drives both the writing and the
// reading of the switches. A new switch also needs its column in readColumns, or readHeader skips
// it, and in channelListColumns, or it is never written.
struct SwitchColumn {
    const char* column;
    int16_t ChannelRecord::*field;
    // The wording used when export refuses the switch; import refusals name the column instead.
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
    // Written as a negated range so that a NaN is turned away too. The bound has to come before
    // the rounding, as llround gives no defined result for a value that does not fit.
    if (!(mhz >= 0 && mhz < 1e6)) return std::nullopt;
    const long long hz = std::llround(mhz * 1e6);
    // Dividing back must give the very same double. 450.0000001 rounds to 450000000 Hz, which
    // gives 450 and differs, so it has no exact text; 450.0125 gives 450012500 Hz and comes back
    // equal.
    if (static_cast<double>(hz) / 1e6 != mhz) return std::nullopt;
    return hz;
}

// Must stay the same division that exactHz tests with, or a frequency it accepted could come back
// from the list as a neighbouring double.
double mhzOf(long long hz) {
    return static_cast<double>(hz) / 1e6;
}

std::string frequencyText(long long hz) {
    return fixedDecimalText(hz, frequencyPlaces);
}

std::string inexact(const std::string& what, double mhz) {
    const std::string number = realText(mhz);
    // realText may put a blank before the number; it is dropped so that the message has one blank,
    // not two.
    return what + " " + number.substr(number[0] == ' ' ? 1 : 0) +
           " has no exact text of six decimals";
}

// Duplex and Offset of exact frequencies in Hz.
void transmitCells(long long rx, long long tx, RowCells& row) {
    const long long offset = tx - rx;
    row["Offset"] = frequencyText(0);
    // No TX has to be tested first: with RX 450 MHz and TX 0 the offset is -450000000 Hz, a
    // multiple of the grain, and the row would say "-" with an Offset of 450.
    if (tx == 0) {
        row["Duplex"] = "off";
    } else if (offset == 0) {
        // TX equal to RX needs its own branch as well, since 0 is a multiple of the grain and
        // would be written "-".
        row["Duplex"] = "";
    } else if (offset % offsetGrain == 0) {
        row["Duplex"] = offset > 0 ? "+" : "-";
        row["Offset"] = frequencyText(std::llabs(offset));
    } else {
        // An offset off the grain is given as the TX frequency itself. From 450.0125 to 450.00625
        // MHz it is -6250 Hz, which leaves a remainder of 50, so Offset holds 450.006250.
        row["Duplex"] = "split";
        row["Offset"] = frequencyText(tx);
    }
}

void toneCells(const ChannelRecord& ch, RowCells& row, std::vector<std::string>& refusals) {
    const ToneColumnsWritten tones =
        toneColumns({ch.rxToneType, ch.txToneType, ch.rxToneIndex, ch.txToneIndex});
    refusals.insert(refusals.end(), tones.refusals.begin(), tones.refusals.end());
    const ToneColumns& t = tones.columns;
    // The first pair is spelt out because the element type of the list is deduced from it; the
    // plain braces after it convert to that type. The cells are filled even when a tone was
    // refused, as channelRow then drops the whole row.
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
        const int16_t value = ch.*s.field;
        // Both values are compared explicitly: a stored number that is neither, such as 3, is
        // refused rather than written as off and lost.
        if (value == Switch::On || value == Switch::Off)
            row[s.column] = value == Switch::On ? "on" : "off";
        else
            refusals.push_back(std::string(s.name) + " holds " + std::to_string(value) +
                               ", neither on nor off");
    }
}

// The channel as its row says it: a TX frequency of 100 MHz or less is none.
ChannelRecord writtenChannel(const ChannelRecord& ch) {
    ChannelRecord written = ch;
    // Setting 0 lets exactHz and transmitCells treat it as no TX, so a value like 50.0000001 is
    // not refused as inexact. The stored record stays as it is, which importWarnings needs to name
    // the old value.
    if (!isFrequency(written.txFrequency)) written.txFrequency = 0;
    return written;
}

// The cells of one channel's row (as writtenChannel has it), or nothing with
// the refusals added.
std::optional<RowCells> channelRow(const ChannelRecord& ch, std::vector<std::string>& refusals) {
    RowCells row;
    const std::optional<long long> rx = exactHz(ch.rxFrequency);
    if (!rx) refusals.push_back(inexact("RX frequency", ch.rxFrequency));
    const std::optional<long long> tx = exactHz(ch.txFrequency);
    if (!tx) refusals.push_back(inexact("TX frequency", ch.txFrequency));
    if (rx) row["Frequency"] = frequencyText(*rx);
    // Both frequencies are needed for the offset; when one is refused, the tones and switches are
    // still examined so that their refusals are reported as well.
    if (rx && tx) transmitCells(*rx, *tx, row);
    toneCells(ch, row, refusals);
    row["Mode"] = "FM";
    switchCells(ch, row, refusals);
    // Judges the whole vector, so the caller has to pass an empty one for each channel.
    if (!refusals.empty()) return std::nullopt;
    return row;
}

std::string trimmed(std::string_view value) {
    const std::size_t first = value.find_first_not_of(" \t");
    // An empty or all-blank value has to leave here, as the substr below needs a real first
    // position.
    if (first == std::string_view::npos) return "";
    return std::string(value.substr(first, value.find_last_not_of(" \t") - first + 1));
}

// A rule's message as one line: "You cannot select TX tone|while ...|".
std::string oneLine(std::string text) {
    for (char& c : text) c = c == '|' ? ' ' : c;
    return trimmed(text);
}

// Folds the two DCS polarities into one kind, so that an inverted code beside a non-inverted one
// does not count as a mix with CTCSS.
int16_t toneKind(int16_t type) {
    return type == ToneType::DcsInvert ? ToneType::DcsNonInvert : type;
}

// What import will not take back as the row of a stored channel says it,
// with the editor's rule where there is one: the row is written all the same.
// The channel's tones are valid.
std::vector<std::string> importWarnings(const ChannelRecord& stored, const RadioData& data) {
    std::vector<std::string> warnings;
    // This looks at the stored value, since writtenChannel has already turned such a frequency
    // into 0 and the trace of it would be gone.
    if (stored.txFrequency != 0 && !isFrequency(stored.txFrequency)) {
        const std::string mhz = realText(stored.txFrequency);
        warnings.push_back("TX frequency " + mhz.substr(mhz[0] == ' ' ? 1 : 0) +
                           " is 100 MHz or less, no TX frequency: the row says Duplex off");
    }
    // From here on the channel is judged as its row gives it, because that is what import will
    // see: a stored TX of 50 MHz counts as no TX.
    const ChannelRecord ch = writtenChannel(stored);
    const WorkingCopy copy = workingCopyOf(ch);
    // Gives the text of the rule that a field breaks, or an empty string when it keeps its rules.
    const auto rule = [&](int field) {
        const std::optional<Message> broken =
            brokenRule(field, copy, data.band, data.common.timeOutTimer);
        return broken ? oneLine(broken->text) : std::string();
    };
    const bool transmits = ch.txFrequency != 0;
    if (const std::string txTone = rule(Field::TxToneType); !txTone.empty())
        warnings.push_back(txTone + "; import takes no TX tone on a row with Duplex off");
    const bool rxTone = ch.rxToneType != ToneType::NoTone;
    // A TX tone without a TX frequency is left out here, as it has its own warning above.
    const bool txTone = transmits && ch.txToneType != ToneType::NoTone;
    if (rxTone && txTone && toneKind(ch.rxToneType) != toneKind(ch.txToneType) &&
        (ch.rxToneType == ToneType::Ctcss || ch.txToneType == ToneType::Ctcss))
        warnings.push_back(
            "a CTCSS tone beside a DCS code on one channel, which this radio cannot carry; "
            "import refuses it");
    // Without a TX frequency the other side counts as having no tone, so the stored TX tone has no
    // say in the code looked up for RX.
    const int16_t txType = transmits ? ch.txToneType : ToneType::NoTone;
    // Each side is asked for its code in the presence of the other side's type. Only the
    // non-inverted type is looked at; the same DCS code with inverted polarity gives no warning.
    const std::pair<const char*, bool> sides[] = {
        {"RX", rxTone && ch.rxToneType == ToneType::DcsNonInvert &&
                   toneCode(ch.rxToneType, ch.rxToneIndex, txType) == noToneCode},
        {"TX", txTone && ch.txToneType == ToneType::DcsNonInvert &&
                   toneCode(ch.txToneType, ch.txToneIndex, ch.rxToneType) == noToneCode}};
    for (const auto& [direction, noTone] : sides) {
        if (noTone)
            warnings.push_back(std::string(direction) +
                               " DCS code 703 with polarity N is the radio's code for no tone; "
                               "import refuses it");
    }
    // Both rules depend on the Time Out Timer of this data set, which import takes from its base;
    // hence the warning speaks of this file as the base.
    for (int field : {Field::TxTimeOut, Field::TxInhibit}) {
        if (const std::string broken = rule(field); !broken.empty())
            warnings.push_back(broken + "; import refuses it with this file as --base");
    }
    return warnings;
}

// A row of the list read into a channel.
struct ListedChannel {
    // Text line of the row in the list, which later refusals about the channel are reported on.
    int line = 0;
    int channel = 0;  // 1 to 8; 0 when the row has no channel
    ChannelRecord record;
    bool clean = false;    // every value of the row could be read
    std::string txColumn;  // the column that gives the TX frequency: Offset, else Frequency
};

// One row's values, read into a channel; every refusal and note is kept.
class RowReader {
  public:
    // `base` is the channel of the base whose switches fill the missing ones;
    // none for a row without a channel.
    RowReader(int line, RowCells cells, const ChannelRecord* base,
              const ChannelListOptions& options, ChannelListRead& result)
        : line_(line), cells_(std::move(cells)), base_(base), options_(options), result_(result) {}

    // The channel of the row, with `clean` false when a value was refused.
    ListedChannel read() {
        ListedChannel listed;
        listed.line = line_;
        ChannelRecord& ch = listed.record;
        const std::optional<long long> rx = frequency("Frequency", cell("Frequency", ""));
        // An unreadable value was refused already by frequency(), so only a 0 that could be read
        // is refused here.
        if (rx && *rx == 0) refuse("Frequency", "a listed channel needs an RX frequency");
        const std::string duplex = cell("Duplex", "");
        // With an empty Duplex the TX frequency comes from Frequency, so a later fault in it has
        // to be blamed on that column and not on an Offset that was never read.
        listed.txColumn =
            duplex == "+" || duplex == "-" || duplex == "split" ? "Offset" : "Frequency";
        // A refused Frequency counts as 0 here so that Duplex and Offset are still looked at and
        // their faults reported in the same run.
        const std::optional<long long> tx = transmit(duplex, rx.value_or(0));
        if (rx) ch.rxFrequency = mhzOf(*rx);
        if (tx) ch.txFrequency = mhzOf(*tx);
        tones(ch, duplex == "off");
        mode();
        for (const SwitchColumn& s : switchColumns)
            ch.*s.field = switchValue(s.column, base_ ? base_->*s.field : Switch::Off);
        // Has to be taken after the last column, since each of the steps above may clear it.
        listed.clean = clean_;
        return listed;
    }

  private:
    std::optional<long long> frequency(const char* column, const std::string& value) {
        const std::optional<long long> hz = parseFixedDecimal(value, frequencyPlaces);
        if (!hz)
            refuse(column, quotedField(value) + " is no frequency in MHz of six decimals or fewer");
        return hz;
    }

    // The TX frequency in Hz that Duplex and Offset give beside `rx`.
    std::optional<long long> transmit(const std::string& duplex, long long rx) {
        if (duplex == "") return rx;
        if (duplex == "off") return 0;
        if (duplex != "+" && duplex != "-" && duplex != "split") {
            refuse("Duplex", quotedField(duplex) + " is none of '', +, -, split, off");
            return std::nullopt;
        }
        // A missing Offset column counts as 0, while an empty cell stays empty and is handed to
        // frequency() as it is.
        const std::string value = cell("Offset", "0");
        const std::optional<long long> offset = frequency("Offset", value);
        if (!offset) return std::nullopt;
        // Worked in whole Hz, so nothing is lost to rounding: 455.0125 with "-" and 5 is 455012500
        // - 5000000 = 450012500.
        const long long tx = duplex == "split" ? *offset
                             : duplex == "+"   ? rx + *offset
                                               : rx - *offset;
        if (tx < 0) {
            refuse("Offset", quotedField(value) + " below the RX frequency is no TX frequency");
            return std::nullopt;
        }
        return tx;
    }

    void tones(ChannelRecord& ch, bool receiveOnly) {
        // The cells are passed as they are, not through cell(), so a column that the header lacks
        // has no entry there and can be told from an empty cell.
        const ChannelTonesRead read = readToneColumns(cells_, receiveOnly);
        for (const ColumnRefusal& r : read.refusals) refuse(r.column, r.rule);
        ch.rxToneType = read.tones.rxType;
        ch.txToneType = read.tones.txType;
        ch.rxToneIndex = read.tones.rxIndex;
        ch.txToneIndex = read.tones.txIndex;
    }

    // FM, and NFM as FM when the options say so; every other mode is refused.
    void mode() {
        const std::string mode = cell("Mode", "FM");
        // A missing column arrives here as "FM" and an empty cell as "", and both are taken. The
        // comparison minds letter case, unlike that of the switches.
        if (mode.empty() || mode == "FM") return;
        if (mode == "NFM" && options_.nfmAsFm) {
            // A note leaves clean_ alone, so the row is still taken as a channel.
            result_.notes.push_back({line_, "Mode", "NFM is taken as FM (--nfm-as-fm)"});
        } else if (mode == "NFM") {
            refuse("Mode",
                   "'NFM' is not carried: this radio has FM only; --nfm-as-fm takes NFM rows "
                   "as FM");
        } else {
            refuse("Mode", quotedField(mode) + " is not carried: this radio has FM only");
        }
    }

    // The switch of a column; a missing column or an empty cell gives `otherwise`.
    int16_t switchValue(const char* column, int16_t otherwise) {
        const std::string given = cell(column, "");
        if (given.empty()) return otherwise;
        std::string value = given;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 have where char is signed.
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value == "on") return Switch::On;
        if (value != "off") refuse(column, quotedField(given) + " is neither on nor off");
        // Also reached after a refusal; the value does no harm there, as the row is no longer
        // clean and is not stored.
        return Switch::Off;
    }

    // Returns `otherwise` for a column that the header lacks; a cell that is there but empty comes
    // back as "".
    std::string cell(std::string_view column, std::string_view otherwise) const {
        const auto it = cells_.find(column);
        return it == cells_.end() ? std::string(otherwise) : it->second;
    }

    void refuse(std::string_view column, std::string rule) {
        result_.refusals.push_back({line_, std::string(column), std::move(rule)});
        // Each refusal of a value passes through here, which is what makes clean_ tell whether the
        // record may be used.
        clean_ = false;
    }

    int line_;
    RowCells cells_;
    // Null for a row without a channel; its missing switches then count as off.
    const ChannelRecord* base_;
    const ChannelListOptions& options_;
    // Belongs to the ListReader, so the refusals of all rows land in one list.
    ChannelListRead& result_;
    bool clean_ = true;
};

// A Location: a whole number of at most nine digits.
std::optional<long long> locationNumber(const std::string& value) {
    // Nine digits stay below 1000000000, so stoll cannot overflow and the later casts to int keep
    // the number. A sign is not a digit, so "-1" is refused.
    if (value.empty() || value.size() > 9 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(value);
}

// Reads a whole list: the header, the rows, then the rules of the channels
// together.
class ListReader {
  public:
    ListReader(const RadioData& base, const ChannelListOptions& options)
        : base_(base), options_(options) {
        // Starting from a copy keeps the radio-wide data, while base_ remains untouched as the
        // source of the switches.
        result_.data = base;
    }

    ChannelListRead read(std::string_view csv) {
        const CsvText text = readCsv(csv);
        if (text.records.empty() && !text.error)
            refuse(1, "Location", "the list has no header line");
        // Records found before a CSV fault are still read, so their refusals are reported together
        // with that of the fault.
        if (!text.records.empty() && readHeader(text.records.front())) readRows(text.records);
        if (text.error) {
            refuse(text.error->line, "field " + std::to_string(text.error->field),
                   text.error->reason);
        }
        RadioData& data = result_.data;
        // Must be settled before keepsEditorRules, which checks the frequencies against the range
        // of this band.
        data.band = options_.band ? *options_.band : inferredBand();
        // A channel that no row gives is empty, or the base's empty channel as it is stored.
        for (int n = 1; n <= channelCount; ++n) {
            // Resetting comes before the storing below. A row that is refused thus leaves its
            // channel empty and not with the base's old contents.
            if (listedChannel(base_.channel(n)) || lines_.contains(n)) resetChannel(data, n);
        }
        for (const ListedChannel& listed : channels_) {
            // A row with an unread value is not put to the editor's rules: its record holds
            // defaults there, which could bring refusals for things the list never said.
            if (listed.clean && keepsEditorRules(listed))
                data.channel(listed.channel) = listed.record;
        }
        checkProgramming(text.records.empty() ? 1 : text.records.front().line);
        std::stable_sort(
            result_.refusals.begin(), result_.refusals.end(),
            [](const ImportRefusal& a, const ImportRefusal& b) { return a.line < b.line; });
        return std::move(result_);
    }

  private:
    // Finds the columns that are read, once; false when the rows cannot be read.
    bool readHeader(const CsvRecord& header) {
        for (std::size_t i = 0; i < header.fields.size(); ++i) {
            const std::string name = trimmed(header.fields[i]);
            if (std::find(std::begin(readColumns), std::end(readColumns), name) ==
                std::end(readColumns))
                continue;
            // try_emplace keeps the first position, so the rows can still be read with it while
            // the second column is refused.
            if (!columns_.try_emplace(name, i).second)
                refuse(header.line, name, "the column is there twice");
        }
        // Both required columns are looked for before giving up, so a list lacking both gets two
        // refusals.
        bool complete = true;
        for (const char* required : {"Location", "Frequency"}) {
            if (columns_.contains(required)) continue;
            refuse(header.line, required, "the list has no such column");
            complete = false;
        }
        return complete;
    }

    RowCells cellsOf(const CsvRecord& record) const {
        RowCells cells;
        // A row shorter than the header gets empty cells for the rest, which then count as empty
        // and not as missing columns.
        for (const auto& [name, index] : columns_)
            cells[name] = index < record.fields.size() ? trimmed(record.fields[index]) : "";
        return cells;
    }

    // The rows chosen by their Locations, then each one's channel and values.
    void readRows(const std::vector<CsvRecord>& records) {
        struct Chosen {
            // Points into the records, which stay unchanged while readRows runs.
            const CsvRecord* record;
            std::string location;
            long long number;
        };
        // Choosing comes first and reading second, so that a list with too many rows gives one
        // refusal and not one for each bad value in it.
        std::vector<Chosen> chosen;
        const std::size_t locationField = columns_.find("Location")->second;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const CsvRecord& record = records[i];
            const std::string location =
                locationField < record.fields.size() ? trimmed(record.fields[locationField]) : "";
            const std::optional<long long> number = locationNumber(location);
            // Refused even when --locations is given, as there is no number to hold against the
            // range.
            if (!number) {
                refuse(record.line, "Location", quotedField(location) + " is no Location number");
                continue;
            }
            if (options_.locations &&
                (*number < options_.locations->first || *number > options_.locations->second))
                continue;
            chosen.push_back({&record, location, *number});
        }
        if (chosen.size() > static_cast<std::size_t>(channelCount)) {
            const std::string count = std::to_string(chosen.size()) + " rows";
            // Index 8 is the ninth chosen row, the first one that finds no channel.
            refuse(chosen[channelCount].record->line, "Location",
                   (options_.locations ? "--locations chooses " + count : "the list has " + count) +
                       ", more than the 8 channels of this radio; --locations A-B takes only "
                       "the rows of Locations A to B");
            return;
        }
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const Chosen& row = chosen[k];
            const int line = row.record->line;
            // The count check above keeps k below 8, so a renumbered row gets 1 to 8. Otherwise 0
            // stands until the Location proves usable.
            int channel = options_.renumber ? static_cast<int>(k) + 1 : 0;
            if (!options_.renumber && (row.number < 1 || row.number > channelCount)) {
                refuse(line, "Location",
                       quotedField(row.location) +
                           " is no channel 1 to 8; --renumber makes the rows channels 1, 2, "
                           "... in file order");
            } else if (!options_.renumber && lines_.contains(static_cast<int>(row.number))) {
                refuse(line, "Location",
                       "channel " + std::to_string(row.number) + " is on line " +
                           std::to_string(lines_.at(static_cast<int>(row.number))) + " already");
            } else if (!options_.renumber) {
                channel = static_cast<int>(row.number);
            }
            // Taken from base_ and not from result_.data, so the switches are those of the channel
            // the row becomes.
            const ChannelRecord* base = channel == 0 ? nullptr : &base_.channel(channel);
            ListedChannel listed =
                RowReader(line, cellsOf(*row.record), base, options_, result_).read();
            // A row without a channel was read for its refusals alone. It must not enter lines_,
            // which tells later rows that a channel is taken.
            if (channel == 0) continue;
            listed.channel = channel;
            lines_[channel] = line;
            channels_.push_back(std::move(listed));
        }
    }

    // The band in whose range the first listed frequency lies; Uhf when none does.
    int16_t inferredBand() const {
        // Rows in file order, RX before TX. With 300, 450 and 150 MHz, the first lies in neither
        // band and 450 decides for Uhf, so 150 is later refused as out of range.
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
        // The fields are filled by position, so their order here must follow that of WorkingCopy.
        const WorkingCopy copy{
            realText(ch.rxFrequency), realText(ch.txFrequency), ch.rxToneType,  ch.txToneType,
            ch.rxToneIndex,           ch.txToneIndex,           ch.busyLockout, ch.ctcssLockout,
            ch.txTimeOutEnabled,      ch.txInhibitEnabled};
        // The order decides how several refusals of one row are listed, since the later sort keeps
        // it. Frequency and tone faults of TX name the column that the user would have to change.
        const std::pair<int, std::string> fields[] = {
            {Field::RxFrequency, "Frequency"},     {Field::RxToneType, "Tone"},
            {Field::TxFrequency, listed.txColumn}, {Field::TxToneType, "Tone"},
            {Field::TxTimeOut, "TxTimeOut"},       {Field::TxInhibit, "TxInhibit"}};
        bool kept = true;
        for (const auto& [field, column] : fields) {
            const std::optional<Message> broken =
                brokenRule(field, copy, result_.data.band, result_.data.common.timeOutTimer);
            if (!broken) continue;
            refuse(listed.line, column, oneLine(broken->text));
            kept = false;
        }
        return kept;
    }

    // The programming data check of the channels that were taken; a list that
    // gives no channel is refused even when the base keeps one without a
    // frequency that the check counts.
    void checkProgramming(int headerLine) {
        const CheckResult check = checkProgrammingData(result_.data);
        if (check.failure == CheckFailure::NoProgrammedChannel || lines_.empty()) {
            // Told only when nothing was refused: refused rows would have been channels.
            if (result_.refusals.empty())
                refuse(headerLine, "Frequency",
                       checkFailureReason(result_.data, CheckFailure::NoProgrammedChannel));
            return;
        }
        if (check.code == 0) return;
        const std::string reason = checkFailureReason(result_.data, check.failure);
        const auto line = lines_.find(check.channel);
        // The fault lies in a channel that no row gives and that was kept from the base, so there
        // is no row to name and the header line stands in.
        if (line == lines_.end()) {
            refuse(headerLine, "Location",
                   "channel " + std::to_string(check.channel) + " as the base keeps it: " + reason);
            return;
        }
        for (const ListedChannel& listed : channels_) {
            if (listed.channel != check.channel) continue;
            // The check tells which of the two frequencies is to blame; for TX the refusal goes to
            // Offset or Frequency, whichever gave it.
            const bool tx = check.failure == CheckFailure::TxFrequencyOutOfRange || check.txAtFault;
            refuse(listed.line, tx ? listed.txColumn : "Frequency", reason);
        }
    }

    void refuse(int line, std::string column, std::string rule) {
        result_.refusals.push_back({line, std::move(column), std::move(rule)});
    }

    const RadioData& base_;
    const ChannelListOptions& options_;
    // The transparent std::less<> lets plain character strings be looked up without building a
    // std::string.
    std::map<std::string, std::size_t, std::less<>> columns_;  // read columns to their fields
    std::vector<ListedChannel> channels_;                      // rows with a channel of their own
    std::map<int, int> lines_;                                 // channel to its row's line
    ChannelListRead result_;
};

}  // namespace

// Serves both the header and the order of the cells in writeChannelList, so the two cannot drift
// apart. The static vector lives as long as the program, so the reference stays valid.
const std::vector<std::string>& channelListColumns() {
    static const std::vector<std::string> columns{
        "Location",   "Name",        "Frequency",    "Duplex",    "Offset",
        "Tone",       "rToneFreq",   "cToneFreq",    "DtcsCode",  "DtcsPolarity",
        "RxDtcsCode", "CrossMode",   "Mode",         "TStep",     "Skip",
        "Comment",    "BusyLockout", "CtcssLockout", "TxTimeOut", "TxInhibit"};
    return columns;
}

bool listedChannel(const ChannelRecord& channel) {
    return isFrequency(channel.rxFrequency);
}

ChannelListWritten writeChannelList(const RadioData& data) {
    ChannelListWritten result;
    std::vector<RowCells> rows;
    for (int n = 1; n <= channelCount; ++n) {
        if (!listedChannel(data.channel(n))) continue;  // no frequency, no row
        const ChannelRecord ch = writtenChannel(data.channel(n));
        std::vector<std::string> refusals;
        std::optional<RowCells> row = channelRow(ch, refusals);
        for (std::string& rule : refusals) result.refusals.push_back({n, std::move(rule)});
        if (!row) continue;
        // Given the stored channel, not `ch`, so that a TX frequency turned into 0 can still be
        // named. channelRow has refused bad tones by now, as importWarnings requires.
        for (std::string& rule : importWarnings(data.channel(n), data))
            result.warnings.push_back({n, std::move(rule)});
        (*row)["Location"] = std::to_string(n);
        rows.push_back(std::move(*row));
    }
    // Checks the data as stored, so a TX of exactly 100 MHz, which the row would call off, is
    // still refused as out of range.
    const CheckResult check = checkProgrammingData(data);
    if (check.code != 0) {
        const int channel = check.failure == CheckFailure::NoProgrammedChannel ? 0 : check.channel;
        result.refusals.push_back({channel, checkFailureReason(data, check.failure)});
    } else if (rows.empty() && result.refusals.empty()) {
        // The check may pass although no channel has a listed RX frequency. Nothing is added when
        // a channel was refused, since that already explains the missing rows.
        result.refusals.push_back({0, checkFailureReason(data, CheckFailure::NoProgrammedChannel)});
    }
    if (!result.refusals.empty()) {
        // Warnings speak of a list that was written, and none is.
        result.warnings.clear();
        return result;
    }

    // The step holds for the whole list and is known only after the check has passed: 6.25 becomes
    // 625 and then "6.25", and 2.5 becomes "2.50".
    const std::string step = fixedDecimalText(std::llround(check.referenceFrequency * 100), 2);
    result.text = csvRecordText(channelListColumns());
    for (RowCells& row : rows) {
        row["TStep"] = step;
        std::vector<std::string> fields;
        // Name, Skip and Comment were never set, and operator[] gives an empty cell for them.
        for (const std::string& column : channelListColumns()) fields.push_back(row[column]);
        result.text += csvRecordText(fields);
    }
    return result;
}

ChannelListRead readChannelList(std::string_view csv, const RadioData& base,
                                const ChannelListOptions& options) {
    // A reader serves one list: read() moves its result out.
    return ListReader(base, options).read(csv);
}

}  // namespace radio
