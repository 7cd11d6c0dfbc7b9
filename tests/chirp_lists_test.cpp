// The channel lists of tests/data/chirp (written by CHIRP's own CSV writer;
// see the README there), read as import reads them: every row's channel, the
// refusals with their hints, and the options that choose, number and take
// narrow FM rows. Then the same lists through the real binary.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "radio/channel_list.h"
#include "radio/number_text.h"
#include "radio/tones.h"

namespace {

using radio::ChannelListOptions;
using radio::ChannelRecord;
using radio::ToneType::Ctcss;
using radio::ToneType::DcsInvert;
using radio::ToneType::DcsNonInvert;
using radio::ToneType::NoTone;

// The lists are read where they lie in the source tree, through a path fixed at build time, so the
// tests do not depend on the directory they are started from.
const std::filesystem::path listDirectory =
    std::filesystem::path(ZORVIN_SOURCE_DIR) / "tests" / "data" / "chirp";

std::string listText(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file, so readChannelList gets the
    // unchanged bytes. A file that cannot be opened fails the expectation and gives an empty text.
    std::ifstream in(listDirectory / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tone index of a CTCSS tone in Hz, and of a DCS code.
int16_t ctcss(double hz) {
    // The table holds tenths of a hertz as integers. Adding 0.5 before the cast rounds to the
    // nearest, because a cast cuts off and a product a hair below the whole number would lose one:
    // 94.8 gives 948.5 and then 948.
    const auto* found = std::find(radio::CtcssTable.begin(), radio::CtcssTable.end(),
                                  static_cast<int16_t>(hz * 10 + 0.5));
    EXPECT_NE(found, radio::CtcssTable.end()) << hz;
    // Indices count from 1, so the first table entry gives 1 and not 0.
    return static_cast<int16_t>(found - radio::CtcssTable.begin() + 1);
}
// A code is passed as its digits read in decimal, so DCS 023 is dcs(23). Written as 023 it would
// be an octal number in C++, which is 19.
int16_t dcs(int code) {
    const auto* found = std::find(radio::DcsTable.begin(), radio::DcsTable.end(), code);
    EXPECT_NE(found, radio::DcsTable.end()) << code;
    return static_cast<int16_t>(found - radio::DcsTable.begin() + 1);
}

// A channel: RX and TX frequency, the RX tone, then the TX tone (type and
// index each), all switches off.
ChannelRecord channel(double rx, double tx, int16_t rxType = NoTone, int16_t rxIndex = 1,
                      int16_t txType = NoTone, int16_t txIndex = 1) {
    // The record takes both types first and then both indices, unlike the parameters above, which
    // pair each type with its index. All four are int16_t, so the compiler would not notice a
    // mix-up.
    return {rx, tx, rxType, txType, rxIndex, txIndex};
}

// Turns a channel into text so that a failed comparison shows frequencies and tones instead of raw
// numbers. A channel without a tone prints "none" and leaves out its index, so that index takes no
// part in the comparison.
std::string show(const ChannelRecord& c) {
    const auto tone = [](int16_t type, int16_t index) {
        switch (type) {
            case NoTone:
                return std::string("none");
            case Ctcss:
                // The reverse of ctcss(): one less for the table position, then tenths back to
                // hertz. The index must be at least 1 and within the table.
                return "CTCSS" + radio::realText(radio::CtcssTable[index - 1] / 10.0);
            case DcsInvert:
                return "DCS R " + std::to_string(radio::DcsTable[index - 1]);
            case DcsNonInvert:
                return "DCS N " + std::to_string(radio::DcsTable[index - 1]);
            default:
                return "type " + std::to_string(type);
        }
    };
    return "RX" + radio::realText(c.rxFrequency) + " " + tone(c.rxToneType, c.rxToneIndex) +
           ", TX" + radio::realText(c.txFrequency) + " " + tone(c.txToneType, c.txToneIndex) +
           ", switches " + std::to_string(c.busyLockout) + std::to_string(c.ctcssLockout) +
           std::to_string(c.txTimeOutEnabled) + std::to_string(c.txInhibitEnabled);
}

// One line for each refusal, in the order the reader gave them. An empty text therefore means that
// nothing was refused, which the tests use as their sign of success.
std::string show(const radio::ChannelListRead& read) {
    std::string text;
    for (const radio::ImportRefusal& r : read.refusals)
        text += "line " + std::to_string(r.line) + ": " + r.column + ": " + r.rule + "\n";
    return text;
}

ChannelListOptions options(std::optional<std::pair<long long, long long>> locations = {},
                           bool renumber = false, bool nfmAsFm = false) {
    ChannelListOptions o;
    // Without a range the locations stay unset, and then the rows of the whole list are taken.
    if (locations) o.locations = ChannelListOptions::Range{locations->first, locations->second};
    o.renumber = renumber;
    o.nfmAsFm = nfmAsFm;
    return o;
}

// The data set that import starts from when no base is given. The reset also needs a session
// state, which is of no use here and is dropped.
radio::RadioData startUp() {
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    return data;
}

const std::string renumberHint =
    " is no channel 1 to 8; --renumber makes the rows channels 1, 2, ... in file order\n";
const std::string nfmRefusal =
    ": Mode: 'NFM' is not carried: this radio has FM only; --nfm-as-fm takes NFM rows as FM\n";
const std::string tooMany =
    ", more than the 8 channels of this radio; --locations A-B takes only the rows of "
    "Locations A to B\n";

// One list read with one set of options. A case expects either refusals, and then its band,
// channels and notes are not looked at, or an empty refusals text, and then all three are
// compared.
struct ListCase {
    const char* name;
    const char* file;
    ChannelListOptions options;
    int16_t band;                         // of the data set, when nothing is refused
    std::vector<ChannelRecord> channels;  // channels 1, 2, ...; the others empty
    std::string refusals = "";
    std::vector<int> noteLines = {};  // the rows taken as FM with a note
};

std::vector<ListCase> listCases() {
    using radio::Band::Uhf;
    using radio::Band::Vhf;
    const std::vector<ChannelRecord> pmr = {
        channel(446.00625, 446.00625), channel(446.01875, 446.01875), channel(446.03125, 446.03125),
        channel(446.04375, 446.04375), channel(446.05625, 446.05625), channel(446.06875, 446.06875),
        channel(446.08125, 446.08125), channel(446.09375, 446.09375)};
    // The same eight frequencies, but the third row has the tone 94.8 Hz both ways. Its Locations
    // run from 0 to 7: renumbered, row 0 becomes channel 1, while with Locations 1 to 7 taken as
    // they are fromZero[1] becomes channel 1 and channel 8 stays empty.
    std::vector<ChannelRecord> fromZero = pmr;
    fromZero[2] = channel(446.03125, 446.03125, Ctcss, ctcss(94.8), Ctcss, ctcss(94.8));
    // Row n is at 450 + n * 0.0125 MHz, so row 1 is 450.0125 and row 12 is 450.15. Each row has
    // its own frequency, which shows exactly which rows a choice of Locations took.
    std::vector<ChannelRecord> twelve;
    for (int n = 1; n <= 12; ++n) {
        const double mhz = 450 + n * 0.0125;
        twelve.push_back(channel(mhz, mhz));
    }
    const ChannelRecord empty{};
    return {
        {"uhf-repeaters",
         "uhf-repeaters.csv",
         options(),
         Uhf,
         {channel(462.5625, 462.5625),
          // +5 MHz, Tone sends rToneFreq and squelches on the carrier.
          channel(462.65, 467.65, NoTone, 1, Ctcss, ctcss(100.0)),
          // -5 MHz, TSQL takes cToneFreq both ways.
          channel(453.25, 448.25, Ctcss, ctcss(123.0), Ctcss, ctcss(123.0)),
          // DTCS takes DtcsCode both ways; DtcsPolarity is TX then RX, R is DCS Invert.
          channel(460.125, 460.125, DcsNonInvert, dcs(23), DcsNonInvert, dcs(23)),
          channel(451, 456, DcsInvert, dcs(754), DcsNonInvert, dcs(754)),
          channel(450.0125, 450.0125, DcsNonInvert, dcs(131), DcsInvert, dcs(131)),
          channel(450.025, 450.025, DcsInvert, dcs(411), DcsInvert, dcs(411)),
          // split: Offset is the TX frequency, here below the RX one.
          channel(467.5625, 462.5625)}},
        {"vhf-repeaters",
         "vhf-repeaters.csv",
         options(),
         Vhf,
         {channel(146.52, 146.52), channel(146.94, 146.34, NoTone, 1, Ctcss, ctcss(100.0)),
          channel(147.255, 147.855, Ctcss, ctcss(103.5), Ctcss, ctcss(103.5)),
          channel(155.475, 155.475, DcsInvert, dcs(131), DcsNonInvert, dcs(131)),
          channel(162.55, 0),  // Duplex off: receive only
          channel(151.82, 154.57)}},
        {"receive-only tones",
         "receive-only-tones.csv",
         options(),
         Uhf,
         // The receive half of each mode: TSQL cToneFreq, DTCS DtcsCode with
         // the polarity's second letter, Tone none (only sent).
         {channel(462.5625, 0, Ctcss, ctcss(88.5)), channel(462.5875, 0, DcsNonInvert, dcs(131)),
          channel(462.6125, 0), channel(462.6375, 0)}},
        {"cross modes",
         "cross-modes.csv",
         options(),
         Uhf,
         {channel(451.1, 451.1, Ctcss, ctcss(123.0), Ctcss, ctcss(100.0)),
          channel(451.2, 451.2, NoTone, 1, Ctcss, ctcss(107.2)),
          channel(451.3, 451.3, Ctcss, ctcss(146.2)),
          channel(451.4, 451.4, NoTone, 1, DcsInvert, dcs(23)),
          // ->DTCS receives RxDtcsCode.
          channel(451.5, 451.5, DcsInvert, dcs(411)),
          channel(451.6, 451.6, DcsInvert, dcs(411), DcsInvert, dcs(23))}},
        {"narrow FM refused, naming the option",
         "narrow-fm.csv",
         options(),
         Uhf,
         {},
         "line 2" + nfmRefusal + "line 3" + nfmRefusal},
        {"narrow FM as FM",
         "narrow-fm.csv",
         options({}, false, true),
         Uhf,
         {channel(462.5625, 462.5625),
          channel(462.5875, 462.5875, Ctcss, ctcss(67.0), Ctcss, ctcss(67.0)),
          channel(467.5625, 467.5625)},
         "",
         {2, 3}},
        {"numbered from 0, refused with the hint",
         "numbered-from-zero.csv",
         options(),
         Uhf,
         {},
         "line 2: Location: '0'" + renumberHint},
        {"numbered from 0, renumbered", "numbered-from-zero.csv", options({}, true), Uhf, fromZero},
        {"numbered from 0, Locations 1 to 7 as they are",
         "numbered-from-zero.csv",
         options(std::pair{1, 7}),
         Uhf,
         {fromZero[1], fromZero[2], fromZero[3], fromZero[4], fromZero[5], fromZero[6],
          fromZero[7]}},
        {"more than eight",
         "more-than-eight.csv",
         options(),
         Uhf,
         {},
         "line 10: Location: the list has 12 rows" + tooMany},
        {"more than eight, renumbered",
         "more-than-eight.csv",
         options({}, true),
         Uhf,
         {},
         "line 10: Location: the list has 12 rows" + tooMany},
        {"more than eight, too many chosen",
         "more-than-eight.csv",
         options(std::pair{2, 10}),
         Uhf,
         {},
         "line 11: Location: --locations chooses 9 rows" + tooMany},
        {"more than eight, the first eight", "more-than-eight.csv", options(std::pair{1, 8}), Uhf,
         std::vector<ChannelRecord>(twelve.begin(), twelve.begin() + 8)},
        {"more than eight, the last eight renumbered", "more-than-eight.csv",
         options(std::pair{5, 12}, true), Uhf,
         std::vector<ChannelRecord>(twelve.begin() + 4, twelve.end())},
        {"more than eight, the last eight as they are",
         "more-than-eight.csv",
         options(std::pair{5, 12}),
         Uhf,
         {},
         "line 10: Location: '9'" + renumberHint + "line 11: Location: '10'" + renumberHint +
             "line 12: Location: '11'" + renumberHint + "line 13: Location: '12'" + renumberHint},
        {"a few rows, renumbered, the others empty",
         "more-than-eight.csv",
         options(std::pair{11, 12}, true),
         Uhf,
         {twelve[10], twelve[11], empty}},
        // Written by hand in CHIRP's older 17-column layout, PMR446 at 71 to 78.
        {"PMR446 at 71 to 78 of an older layout",
         "lpd-and-pmr-17-columns.csv",
         options(std::pair{71, 78}, true, true),
         Uhf,
         pmr,
         "",
         {5, 6, 7, 8, 9, 10, 11, 12}},
        {"PMR446 at 71 to 78 without --renumber",
         "lpd-and-pmr-17-columns.csv",
         options(std::pair{71, 72}, false, true),
         Uhf,
         {},
         "line 5: Location: '71'" + renumberHint + "line 6: Location: '72'" + renumberHint},
    };
}

TEST(ChirpListsTest, EveryRowOfEveryListAsImportTakesIt) {
    for (const ListCase& c : listCases()) {
        // The base and the options say nothing of a band. The UHF and the VHF lists start from the
        // same data, so the band expected below has to come from the frequencies in the list.
        const radio::ChannelListRead read =
            radio::readChannelList(listText(c.file), startUp(), c.options);
        EXPECT_EQ(show(read), c.refusals) << c.name;
        // After a refusal there is no result to compare; the text checked above is the whole
        // outcome.
        if (!c.refusals.empty()) continue;
        EXPECT_EQ(read.data.band, c.band) << c.name;
        for (int n = 1; n <= radio::channelCount; ++n) {
            // Channels past the end of the expected list are compared with an empty record, so a
            // row that lands on a wrong channel is noticed as well.
            const ChannelRecord expected =
                n <= static_cast<int>(c.channels.size()) ? c.channels[n - 1] : ChannelRecord{};
            EXPECT_EQ(show(read.data.channel(n)), show(expected)) << c.name << ", channel " << n;
        }
        std::vector<int> noteLines;
        for (const radio::ImportNote& note : read.notes) {
            noteLines.push_back(note.line);
            EXPECT_EQ(note.column + ": " + note.text, "Mode: NFM is taken as FM (--nfm-as-fm)");
        }
        // Comparing the whole vector checks the number and the order of the notes too. For the
        // cases that name no lines it checks that there was no note.
        EXPECT_EQ(noteLines, c.noteLines) << c.name;
    }
}

// The switches of this radio, which CHIRP's lists do not have, come from the
// base's channel each row becomes.
TEST(ChirpListsTest, SwitchesComeFromTheBase) {
    radio::RadioData base = startUp();
    // The time-out switches set below need this timer: with it off, import refuses a time-out
    // switch that is on.
    base.common.timeOutTimer = radio::Switch::On;
    for (int n = 1; n <= radio::channelCount; ++n) {
        base.channel(n) = channel(450, 450);
        // Busy Lockout is on for odd channels and the time-out switch for channels 5 to 8. As the
        // first alternates, taking the switches from a neighbouring channel would show at once.
        base.channel(n).busyLockout = n % 2 ? radio::Switch::On : radio::Switch::Off;
        base.channel(n).txTimeOutEnabled = n > 4 ? radio::Switch::On : radio::Switch::Off;
    }
    // The list counts from 0 and is renumbered, so Location 1 becomes channel 2. It must get the
    // switches of channel 2, with Busy Lockout off, and not those of channel 1, where it is on.
    const radio::ChannelListRead read =
        radio::readChannelList(listText("numbered-from-zero.csv"), base, options({}, true));
    ASSERT_EQ(show(read), "");
    for (int n = 1; n <= radio::channelCount; ++n) {
        EXPECT_EQ(read.data.channel(n).busyLockout, base.channel(n).busyLockout) << n;
        EXPECT_EQ(read.data.channel(n).txTimeOutEnabled, base.channel(n).txTimeOutEnabled) << n;
        // No channel of the base had this switch on, so it must stay off and not pick up a value
        // from one of the others.
        EXPECT_EQ(read.data.channel(n).ctcssLockout, radio::Switch::Off) << n;
    }
}

// Runs the program in a test directory, so output names such as PMR.DAT can be relative, while the
// lists are given by their full path in the source tree. That full path then appears in the
// messages, and list() builds the same text for the expected ones.
class ChirpListsCommandTest : public testing::Test {
  protected:
    testkit::RunResult run(const std::vector<std::string>& args) const {
        return testkit::runZorvin(args, dir_.path());
    }
    std::string list(const std::string& name) const { return (listDirectory / name).string(); }

    testkit::TestDirectory dir_;
};

TEST_F(ChirpListsCommandTest, TheOptionsOfTheCommandLine) {
    // The example of the help and the README, on a list of that layout.
    const testkit::RunResult pmr = run({"import", list("lpd-and-pmr-17-columns.csv"), "--locations",
                                        "71-78", "--renumber", "--nfm-as-fm", "-o", "PMR.DAT"});
    EXPECT_EQ(pmr.status, 0) << pmr.err;
    std::string notes;
    for (int line = 5; line <= 12; ++line)
        notes += "zorvin import: " + list("lpd-and-pmr-17-columns.csv") + ": line " +
                 std::to_string(line) + ": Mode: note: NFM is taken as FM (--nfm-as-fm)\n";
    // Notes go to standard error although the import succeeds, so a caller has to judge by the
    // status and not by whether something was printed there.
    EXPECT_EQ(pmr.err, notes);
    const testkit::RunResult report = run({"report", "PMR.DAT"});
    // The report shows four decimals: 446.00625 is printed as 446.0063 and 446.09375 as 446.0938.
    // These are the first and the last of the eight channels.
    EXPECT_NE(report.out.find("RX Frequency  : 446.0063"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("RX Frequency  : 446.0938"), std::string::npos) << report.out;

    const testkit::RunResult refused = run({"import", list("narrow-fm.csv"), "-o", "N.DAT"});
    EXPECT_EQ(refused.status, 1);
    // The same refusals as in the table above, now with the program's name and the path in front
    // of each line. Nothing else may be printed.
    EXPECT_EQ(refused.err, "zorvin import: " + list("narrow-fm.csv") + ": line 2" + nfmRefusal +
                               "zorvin import: " + list("narrow-fm.csv") + ": line 3" + nfmRefusal);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "N.DAT"));

    // Each range breaks the form in its own way: reversed, a single number, letters, a missing
    // start or end, three numbers, and spaces around the dash. "-3" must be read as the value of
    // --locations and not as an option.
    for (const char* range : {"8-1", "1", "a-b", "-3", "1-", "1-2-3", "1 - 8"}) {
        const testkit::RunResult wrong =
            run({"import", list("more-than-eight.csv"), "--locations", range, "-o", "M.DAT"});
        // A malformed range is wrong usage and gives 2, unlike rows that are refused, which give
        // 1.
        EXPECT_EQ(wrong.status, 2) << range;
        // Compares the beginning of the message only, so the rest, which differs from range to
        // range, is left open.
        EXPECT_EQ(wrong.err.rfind("zorvin import: --locations takes A-B, two Location numbers "
                                  "with A at most B, not ",
                                  0),
                  0u)
            << wrong.err;
    }
    // Checked once after the loop, since the runs share one output name and a single file written
    // by one of them would be found here.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "M.DAT"));
}

}  // namespace
