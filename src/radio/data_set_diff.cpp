/*
 * Compares two radio data sets by the text a user would read, not by raw value, so two values that
 * are written alike make no line. The helpers at the top turn bands, switches, tones and numbers
 * into that text, and Differences keeps a line wherever the two texts differ. The radio-wide items
 * must be compared before a channel prefix is set, because a prefix stays in force until the next
 * one replaces it.
 */
#include "radio/data_set_diff.h"

#include "radio/number_text.h"
#include "radio/tones.h"

namespace radio {
namespace {

// Takes off the blank that stands for the sign of zero and positive numbers: " 800" becomes "800",
// while "-5" stays as it is. The text must not be empty; integerText and realText always give at
// least a sign character and a digit.
std::string plain(std::string text) {
    return text.front() == ' ' ? text.substr(1) : text;
}

std::string bandText(int16_t band) {
    return band == Band::Vhf ? "VHF" : "UHF";
}

// A value that is neither On nor Off is shown as its number, so an odd stored value stays visible,
// as in "ON -> 3".
std::string switchText(int16_t value) {
    if (value == Switch::On) return "ON";
    if (value == Switch::Off) return "OFF";
    return plain(integerText(value));
}

// The index is checked against the table of its type before the lookup. Outside the table the raw
// index is shown instead, as in "CTCSS index 45".
std::string toneText(int16_t type, int16_t index) {
    const std::string name(toneTypeName(type));
    const std::string indexText = " index " + plain(integerText(index));
    switch (type) {
        case ToneType::NoTone:
            // The index is left out here, so two records without a tone compare equal whatever
            // index they still hold.
            return name;
        case ToneType::Ctcss:
            if (index < 1 || index > ctcssCount) return name + indexText;
            // No blank is added because the label brings its own, unlike the DCS code below.
            return name + ctcssPrintLabel(index);
        case ToneType::DcsInvert:
        case ToneType::DcsNonInvert:
            if (index < 1 || index > dcsCount) return name + indexText;
            return name + " " + dcsCodeText(index);
        default:
            return "tone type " + plain(integerText(type)) + indexText;
    }
}

// Collects the lines of the items that differ.
class Differences {
  public:
    // Only a reference is kept, so the vector must outlive this object.
    explicit Differences(std::vector<std::string>& lines) : lines_(lines) {}

    void item(const std::string& name, const std::string& a, const std::string& b) {
        if (a != b) lines_.push_back(prefix_ + name + ": " + a + " -> " + b);
    }
    void prefix(std::string text) { prefix_ = std::move(text); }

  private:
    std::vector<std::string>& lines_;
    std::string prefix_;
};

void commonDifferences(const RadioData& a, const RadioData& b, Differences& d) {
    const CommonData& x = a.common;
    const CommonData& y = b.common;
    auto number = [](long long v) { return plain(integerText(v)); };
    d.item("Band", bandText(a.band), bandText(b.band));
    d.item("Battery Save", switchText(x.batterySave), switchText(y.batterySave));
    d.item("Battery Save ON Time", number(x.batterySaveOnMs), number(y.batterySaveOnMs));
    d.item("Battery Save OFF Time", number(x.batterySaveOffMs), number(y.batterySaveOffMs));
    d.item("Battery Save RESUME Time", number(x.batterySaveResumeSec),
           number(y.batterySaveResumeSec));
    d.item("Time Out Timer", switchText(x.timeOutTimer), switchText(y.timeOutTimer));
    d.item("TX Time Out Time", plain(realText(x.txTimeOutMinutes)),
           plain(realText(y.txTimeOutMinutes)));
    d.item("TX Inhibit Time", number(x.txInhibitSeconds), number(y.txInhibitSeconds));
}

void channelDifferences(const ChannelRecord& a, const ChannelRecord& b, Differences& d) {
    d.item("RX Frequency", plain(realText(a.rxFrequency)), plain(realText(b.rxFrequency)));
    d.item("RX Tone", toneText(a.rxToneType, a.rxToneIndex), toneText(b.rxToneType, b.rxToneIndex));
    d.item("TX Frequency", plain(realText(a.txFrequency)), plain(realText(b.txFrequency)));
    d.item("TX Tone", toneText(a.txToneType, a.txToneIndex), toneText(b.txToneType, b.txToneIndex));
    d.item("Busy Lockout", switchText(a.busyLockout), switchText(b.busyLockout));
    d.item("CTCSS Lockout", switchText(a.ctcssLockout), switchText(b.ctcssLockout));
    d.item("TX time out time", switchText(a.txTimeOutEnabled), switchText(b.txTimeOutEnabled));
    d.item("TX inhibit time", switchText(a.txInhibitEnabled), switchText(b.txInhibitEnabled));
}

}  // namespace

std::vector<std::string> dataSetDifferences(const RadioData& a, const RadioData& b) {
    std::vector<std::string> lines;
    Differences d(lines);
    commonDifferences(a, b, d);
    for (int n = 1; n <= channelCount; ++n) {
        // Channels are numbered from 1, both in the text and in channel().
        d.prefix("channel " + std::to_string(n) + ": ");
        channelDifferences(a.channel(n), b.channel(n), d);
    }
    return lines;
}

}  // namespace radio
