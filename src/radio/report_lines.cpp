/*
 * Turns a radio data set into the text lines of its report, grouped in blocks. reportBlocks builds
 * the heading and the common data itself, then takes the channel pairs from reportChannelPairs and
 * has blockLines lay each of them out in two columns. A line counter runs through these steps and
 * decides where a page feed goes, so a line added or removed in one part also changes what that
 * part must add to the counter. Column positions come from literal runs of blanks and from the
 * label widths that toneText returns.
 */
#include "radio/report_lines.h"

#include <charconv>

#include "radio/number_text.h"
#include "radio/tones.h"

namespace radio {
namespace {

bool isProgrammed(const RadioData& data, int n) {
    return data.channel(n).rxFrequency > 100.0;
}

// The first programmed channel from n on, 0 if none.
int nextProgrammed(const RadioData& data, int n) {
    // An n past channelCount skips the loop and gives 0, so a caller may ask for the channel after
    // the last one.
    for (; n <= channelCount; ++n)
        if (isProgrammed(data, n)) return n;
    return 0;
}

// Three integer places and four decimals, blank-padded on the left: "450.0125",
// "136.5000", "  0.0000". A value that needs more places gets them.
std::string frequencyText(double mhz) {
    // -0.0 compares equal to 0, so the assignment replaces it by the zero without a sign.
    if (mhz == 0) mhz = 0;  // no "-0.0000"
    // The largest finite double has 309 digits before the point; a sign, the point and four
    // decimals make that 315 characters, which fit.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed, 4);
    std::string text(buf, ec == std::errc() ? end : buf);
    // The test keeps the unsigned subtraction from wrapping: "1234.5000" has 9 characters and is
    // left as it is.
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return text;
}

std::string printableName(std::string_view name) {
    std::string text;
    for (unsigned char c : name) text += c >= 0x20 && c <= 0x7e ? static_cast<char>(c) : '?';
    return text;
}

// Any value but Switch::Off reads as ON, the same rule as in onOffPadded.
std::string onOff(int16_t value) {
    return value == Switch::Off ? "OFF" : "ON";
}

// A switch in the first column, padded to the width of "ON       ".
std::string onOffPadded(int16_t value) {
    return value == Switch::Off ? "OFF      " : "ON       ";
}

// The tone part of a column after its indent ("RX CTCSS Tone : 100.0") and
// the width of what follows the label's colon, by which the second column is
// placed. The width follows the index alone: an index outside its table prints
// no label but keeps the width of the table's labels at that end.
struct ToneText {
    std::string text;
    std::size_t labelWidth;
};

// The width of " NO TONE" with its leading blank.
constexpr std::size_t noToneWidth = 8;

// Only index 0 and the upper bound are tested, so a negative index gets 5 and one past the table's
// end gets 6.
std::size_t ctcssLabelWidth(int16_t index) {
    if (index == 0) return noToneWidth;
    return index <= 11 ? 5 : 6;  // " 97.4", " 100.0"
}

std::size_t dcsLabelWidth(int16_t index) {
    if (index == 0) return noToneWidth;
    return index <= 16 ? 4 : 5;  // " 74 ", " 114 "
}

ToneText toneText(std::string_view direction, int16_t type, int16_t index) {
    std::string d(direction);
    switch (type) {
        case ToneType::NoTone:
            return {d + " Tone       : NO TONE", noToneWidth};
        case ToneType::Ctcss:
            return {d + " CTCSS Tone :" + ctcssPrintLabel(index), ctcssLabelWidth(index)};
        case ToneType::DcsInvert:
            return {d + " DCS Invert :" + dcsPrintLabel(index), dcsLabelWidth(index)};
        // Takes DcsNonInvert and any unknown type as well: type 0 with index 104 prints "DCS
        // NonInv.: 754 ".
        default:
            return {d + " DCS NonInv.:" + dcsPrintLabel(index), dcsLabelWidth(index)};
    }
}

// The eleven lines of one channel block, without page feeds.
std::vector<std::string> blockLines(const RadioData& data, ChannelPair pair) {
    // Elements 1 and 10 are not assigned below and stay empty as spacing.
    std::vector<std::string> lines(11);
    // Has to come before the channel is read: 0 marks an empty column and is no channel number.
    if (pair.first == 0) return lines;
    const ChannelRecord& a = data.channel(pair.first);
    const std::string indent(9, ' ');  // the first column's labels start at column 10

    ToneText rxTone = toneText("RX", a.rxToneType, a.rxToneIndex);
    ToneText txTone = toneText("TX", a.txToneType, a.txToneIndex);
    lines[0] = "     Channel" + integerText(pair.first) + " :";
    lines[2] = indent + "RX Frequency  : " + frequencyText(a.rxFrequency);
    lines[3] = indent + rxTone.text;
    lines[4] = indent + "TX Frequency  : " + frequencyText(a.txFrequency);
    lines[5] = indent + txTone.text;
    lines[6] = indent + "Busy Lockout  : " + onOffPadded(a.busyLockout);
    lines[7] = indent + "CTCSS Lockout : " + onOffPadded(a.ctcssLockout);
    lines[8] = indent + "Time Out Time : " + onOffPadded(a.txTimeOutEnabled);
    lines[9] = indent + "Inhibit Time  : " + onOffPadded(a.txInhibitEnabled);
    if (pair.second == 0) return lines;

    const ChannelRecord& b = data.channel(pair.second);
    const std::string gap(7, ' ');
    // The 16 characters of "     Channel 1 :" and these 25 blanks put the word at column 42; this
    // holds for channel numbers of one digit.
    lines[0] += "                         Channel" + integerText(pair.second) + " :";
    lines[2] += "        RX Frequency  : " + frequencyText(b.rxFrequency);
    // Indent and label take 9 + 15 characters, and the value is filled up to 10, so the second
    // column follows 24 + 10 + 7 = 41 characters. The largest width is 8, which keeps the unsigned
    // subtraction from wrapping.
    lines[3] += std::string(10 - rxTone.labelWidth, ' ') + gap +
                toneText("RX", b.rxToneType, b.rxToneIndex).text;
    lines[4] += "        TX Frequency  : " + frequencyText(b.txFrequency);
    lines[5] += std::string(10 - txTone.labelWidth, ' ') + gap +
                toneText("TX", b.txToneType, b.txToneIndex).text;
    // Padded to 10 characters, one more than onOffPadded gives; the three switches below end
    // without blanks.
    lines[6] += "       Busy Lockout  : " +
                std::string(b.busyLockout == Switch::Off ? "OFF       " : "ON        ");
    lines[7] += "       CTCSS Lockout : " + onOff(b.ctcssLockout);
    lines[8] += "       Time Out Time : " + onOff(b.txTimeOutEnabled);
    lines[9] += "       Inhibit Time  : " + onOff(b.txInhibitEnabled);
    return lines;
}

}  // namespace

std::vector<ChannelPair> reportChannelPairs(const RadioData& data) {
    std::vector<ChannelPair> pairs;
    int next = 1;
    while (next <= channelCount) {
        ChannelPair pair;
        pair.first = nextProgrammed(data, next);
        if (pair.first != 0) pair.second = nextProgrammed(data, pair.first + 1);
        // The search resumes after the last channel found. With only channel 7 programmed, next
        // becomes 8 and one more search adds (0, 0); with only channel 8, next passes channelCount
        // and the loop ends.
        next = pair.second != 0  ? pair.second + 1
               : pair.first != 0 ? pair.first + 1
                                 : channelCount + 1;
        pairs.push_back(pair);
    }
    return pairs;
}

std::vector<std::vector<std::string>> reportBlocks(const RadioData& data, std::string_view name) {
    std::vector<std::vector<std::string>> blocks;
    const CommonData& c = data.common;
    const bool named = name.find_first_not_of(' ') != std::string_view::npos;

    std::vector<std::string> heading;
    if (named) {
        heading.push_back("                    FILE NAME: " + printableName(name));
        heading.push_back("");
    }
    heading.push_back(std::string("                  ************ ZORVIN ") +
                      (data.band == Band::Uhf ? "U " : "V ") + "************");
    heading.push_back("");
    blocks.push_back(std::move(heading));
    // One more than the number of heading lines, which is 4 with a name and 2 without.
    int counter = named ? 5 : 3;

    std::vector<std::string> batterySave{"", "     Battery Save Timer  : " + onOff(c.batterySave)};
    counter += 2;
    if (c.batterySave != Switch::Off) {
        batterySave.push_back("             ON     time :" + integerText(c.batterySaveOnMs) +
                              " msec.");
        batterySave.push_back("             OFF    time :" + integerText(c.batterySaveOffMs) +
                              " msec.");
        batterySave.push_back("             RESUME time :" + integerText(c.batterySaveResumeSec) +
                              " sec.");
        batterySave.push_back("");
        counter += 4;
    }
    blocks.push_back(std::move(batterySave));

    std::vector<std::string> timer{"     Time Out Timer      : " + onOff(c.timeOutTimer)};
    counter += 1;
    if (c.timeOutTimer != Switch::Off) {
        timer.push_back("             TX TOT time :" + realText(c.txTimeOutMinutes) + " min.");
        timer.push_back("             TX INH time :" + integerText(c.txInhibitSeconds) + " sec.");
        timer.push_back("");
        counter += 3;
    }
    blocks.push_back(std::move(timer));

    for (ChannelPair pair : reportChannelPairs(data)) {
        std::vector<std::string> lines = blockLines(data, pair);
        std::vector<std::string> block;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            block.push_back(lines[i]);
            // Lines 1 to 9 count 2 each and run the page check; lines 10 and
            // 11 count 2 together, unchecked.
            if (i < 9) {
                counter += 2;
                if (counter >= 50) {
                    block.insert(block.end(), 14, "");
                    counter = 0;
                }
            } else if (i == 9) {
                counter += 2;
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace radio
