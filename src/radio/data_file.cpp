/*
 * Writes radio data as the lines of the data file and reads such a file back. dataFileSteps builds
 * the lines in a fixed order and dataFileText joins them; readDataFile draws items from one
 * ItemReader in that same order, as only its position tells which field an item belongs to. A
 * change of order on one side must therefore be made on the other. The read helpers use up their
 * item even when they cannot use its value, so the items after it stay in place.
 */
#include "radio/data_file.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "radio/number_text.h"

namespace radio {
namespace {

// In bytes. A longer item counts as unreadable but is still passed over as one item.
constexpr std::size_t maxItemLength = 512;

void addLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

// Cuts a byte string into items as the reader's rules say. Items are views
// into the bytes, so nothing is copied whatever the input holds.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    // The next number item's text, or nothing at the end of the bytes.
    std::optional<std::string_view> numberItem() { return item(" ,\r\n"); }

    // The next text item (blanks belong to it), or nothing at the end of the bytes.
    std::optional<std::string_view> textItem() { return item(",\r\n"); }

  private:
    // Returns the bytes up to the next terminator and moves past them, the blanks after them and
    // at most one comma. In "5 ,,7" the first comma goes with 5; the second stands where an item
    // should start, so the next item is empty and the one after it is 7.
    std::optional<std::string_view> item(std::string_view terminators) {
        while (pos_ < bytes_.size() && isSeparator(bytes_[pos_])) ++pos_;
        if (pos_ == bytes_.size()) return std::nullopt;
        std::size_t end = bytes_.find_first_of(terminators, pos_);
        if (end == std::string_view::npos) end = bytes_.size();
        std::string_view text = bytes_.substr(pos_, end - pos_);
        pos_ = end;
        while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
        if (pos_ < bytes_.size() && bytes_[pos_] == ',') ++pos_;
        return text;
    }

    static bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::optional<double> readNumber(ItemReader& reader) {
    std::optional<std::string_view> text = reader.numberItem();
    if (!text || text->size() > maxItemLength) return std::nullopt;
    return parseNumber(*text);
}

void readReal(ItemReader& reader, double& field) {
    if (std::optional<double> v = readNumber(reader)) field = *v;
}

void readInt16(ItemReader& reader, int16_t& field) {
    std::optional<double> v = readNumber(reader);
    if (!v) return;
    double whole = std::round(*v);
    // The range is tested after rounding and before the cast, which is undefined for a double that
    // does not fit: 32767.4 rounds to 32767 and is taken, 32767.5 rounds to 32768 and is refused.
    if (whole >= INT16_MIN && whole <= INT16_MAX) field = static_cast<int16_t>(whole);
}

}  // namespace

std::vector<std::string> dataFileSteps(const RadioData& data) {
    std::vector<std::string> steps;
    std::string step;
    addLine(step, dataFileMagic);
    addLine(step, integerItem(data.band));
    steps.push_back(std::move(step));

    const CommonData& c = data.common;
    // The moved-from string has an unspecified value, so it is cleared before it is filled again.
    step.clear();
    addLine(step, integerItem(c.batterySave));
    addLine(step, integerItem(c.batterySaveOnMs));
    addLine(step, integerItem(c.batterySaveOffMs));
    addLine(step, integerItem(c.batterySaveResumeSec));
    addLine(step, integerItem(c.timeOutTimer));
    addLine(step, realItem(c.txTimeOutMinutes));
    addLine(step, integerItem(c.txInhibitSeconds));
    steps.push_back(std::move(step));

    for (int n = 1; n <= channelCount; ++n) {
        const ChannelRecord& ch = data.channel(n);
        step.clear();
        addLine(step, realItem(ch.rxFrequency));
        addLine(step, realItem(ch.txFrequency));
        for (int16_t v :
             {ch.rxToneIndex, ch.txToneIndex, ch.rxToneType, ch.txToneType, ch.busyLockout,
              ch.ctcssLockout, ch.txTimeOutEnabled, ch.txInhibitEnabled})
            addLine(step, integerItem(v));
        steps.push_back(std::move(step));
    }
    return steps;
}

std::string dataFileText(const RadioData& data) {
    std::string text;
    for (const std::string& step : dataFileSteps(data)) text += step;
    return text;
}

DataFileRead readDataFile(std::string_view bytes, RadioData& data, SessionState& session) {
    ItemReader reader(bytes);
    std::optional<std::string_view> magic = reader.textItem();
    if (!magic || *magic != dataFileMagic) return DataFileRead::NotDataFile;

    readInt16(reader, data.band);
    // Runs even when the band item was unreadable, so a band that was neither value before the
    // load also ends as Uhf.
    if (data.band != Band::Vhf) data.band = Band::Uhf;
    CommonData& c = data.common;
    readInt16(reader, c.batterySave);
    readInt16(reader, c.batterySaveOnMs);
    readInt16(reader, c.batterySaveOffMs);
    readInt16(reader, c.batterySaveResumeSec);
    readInt16(reader, c.timeOutTimer);
    readReal(reader, c.txTimeOutMinutes);
    readInt16(reader, c.txInhibitSeconds);

    // Must come before the loop, since the channel reads keep a field they cannot fill: after a
    // file that ends early, the remaining fields hold reset values and not those of the previous
    // data.
    resetAllChannels(data, session);
    for (int n = 1; n <= channelCount; ++n) {
        ChannelRecord& ch = data.channel(n);
        readReal(reader, ch.rxFrequency);
        readReal(reader, ch.txFrequency);
        for (int16_t* field :
             {&ch.rxToneIndex, &ch.txToneIndex, &ch.rxToneType, &ch.txToneType, &ch.busyLockout,
              &ch.ctcssLockout, &ch.txTimeOutEnabled, &ch.txInhibitEnabled})
            readInt16(reader, *field);
    }
    return DataFileRead::Loaded;
}

}  // namespace radio
