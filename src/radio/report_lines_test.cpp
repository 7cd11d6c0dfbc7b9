/*
 * Checks the report text line by line, blanks included, against literal expected lines. The tests
 * start from the data that resetRadioData gives, change a few fields and call reportBlocks or
 * reportChannelPairs. channelBlocks cuts off the three leading parts, so block indexes in the
 * layout and page feed tests count channel blocks from 0. Several expectations rest on start-up
 * values that a test does not set, such as tone type NoTone with index 1, and would change with
 * them.
 */
#include "radio/report_lines.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

using Lines = std::vector<std::string>;

// resetRadioData also needs a session state; the tests have no use for it, so it is dropped here.
RadioData startUpData() {
    RadioData d;
    SessionState s;
    resetRadioData(d, s);
    return d;
}

// Gives the listed channels 450 + n MHz, which is above the 100.0 limit; their other fields keep
// the start-up values.
RadioData withChannels(std::initializer_list<int> channels) {
    RadioData d = startUpData();
    for (int n : channels) d.channel(n).rxFrequency = 450 + n;
    return d;
}

// The blocks after the heading, battery save and time-out timer parts.
std::vector<Lines> channelBlocks(const RadioData& d, std::string_view name = "") {
    std::vector<Lines> blocks = reportBlocks(d, name);
    // The three parts before the channels are present whatever the data holds, so skipping 3 stays
    // within the vector.
    return {blocks.begin() + 3, blocks.end()};
}

TEST(ReportLinesTest, StartUpDataWithoutName) {
    std::vector<Lines> blocks = reportBlocks(startUpData(), "");
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], (Lines{"                  ************ ZORVIN U ************", ""}));
    EXPECT_EQ(blocks[1], (Lines{"", "     Battery Save Timer  : OFF"}));
    EXPECT_EQ(blocks[2], (Lines{"     Time Out Timer      : OFF"}));
    // The search for a first channel fails at once and still yields the pair (0, 0), whose block
    // is eleven empty lines.
    EXPECT_EQ(blocks[3], Lines(11, ""));  // no channel programmed: one empty block
}

TEST(ReportLinesTest, NameLineAndBand) {
    RadioData d = startUpData();
    d.band = Band::Vhf;
    EXPECT_EQ(reportBlocks(d, "TEST.DAT")[0],
              (Lines{"                    FILE NAME: TEST.DAT", "",
                     "                  ************ ZORVIN V ************", ""}));
    // A name without any character but blanks leaves out both the name line and the empty line
    // after it: 2 heading lines instead of 4.
    for (std::string_view none : {"", " ", "   "})
        EXPECT_EQ(reportBlocks(d, none)[0].size(), 2u) << '"' << none << '"';
    // The escape byte becomes one "?" while "[0m" is printable and stays; the last two bytes are
    // one character in UTF-8 but give two "?".
    EXPECT_EQ(reportBlocks(d, "A\x1b[0m\xc3\xa4")[0][0], "                    FILE NAME: A?[0m??");
}

TEST(ReportLinesTest, CommonDataSwitchedOn) {
    RadioData d = startUpData();
    // In field order: battery save switch, ON and OFF time in ms, resume time in seconds, time-out
    // switch, TX time-out in minutes, TX inhibit time in seconds.
    d.common = {Switch::On, 800, 200, 6, Switch::On, 0.5, 6};
    std::vector<Lines> blocks = reportBlocks(d, "");
    EXPECT_EQ(
        blocks[1],
        (Lines{"", "     Battery Save Timer  : ON", "             ON     time : 800 msec.",
               "             OFF    time : 200 msec.", "             RESUME time : 6 sec.", ""}));
    EXPECT_EQ(blocks[2],
              (Lines{"     Time Out Timer      : ON", "             TX TOT time : .5 min.",
                     "             TX INH time : 6 sec.", ""}));
    d.common.txTimeOutMinutes = 8.5;
    // Real values print without a zero before the point, ".5" above, and keep the digit when there
    // is one, "8.5" here.
    EXPECT_EQ(reportBlocks(d, "")[2][1], "             TX TOT time : 8.5 min.");
}

TEST(ReportLinesTest, ChannelPairing) {
    struct Case {
        std::initializer_list<int> programmed;
        std::vector<std::pair<int, int>> pairs;
    };
    // The final (0, 0) depends on whether channels are left after the last one found. Channels 1
    // to 7 leave channel 8 to search, which finds nothing and adds it; a list that ends with
    // channel 8 leaves none.
    const Case cases[] = {
        {{}, {{0, 0}}},
        {{1, 3, 4}, {{1, 3}, {4, 0}, {0, 0}}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {{1, 2, 3, 4, 5, 6, 7}, {{1, 2}, {3, 4}, {5, 6}, {7, 0}, {0, 0}}},
        {{8}, {{8, 0}}},
        {{7, 8}, {{7, 8}}},
        {{2, 8}, {{2, 8}}},
        {{5}, {{5, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> pairs;
        // Copied into std::pair, which has the comparison and the printing that EXPECT_EQ needs.
        for (ChannelPair p : reportChannelPairs(withChannels(c.programmed)))
            pairs.emplace_back(p.first, p.second);
        EXPECT_EQ(pairs, c.pairs);
    }
}

TEST(ReportLinesTest, OnlyFrequenciesAbove100AreProgrammed) {
    RadioData d = startUpData();
    d.channel(1).rxFrequency = 100.0;
    d.channel(2).rxFrequency = 100.0001;
    d.channel(3).txFrequency = 450;  // a TX frequency alone does not count
    d.channel(4).rxFrequency = -500;
    std::vector<ChannelPair> pairs = reportChannelPairs(d);
    // Channel 2 alone passes the limit, giving (2, 0); the search from channel 3 on then fails and
    // adds (0, 0).
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first, 2);
    EXPECT_EQ(pairs[0].second, 0);
    EXPECT_EQ(pairs[1].first, 0);
}

TEST(ReportLinesTest, BlockOfTwoChannels) {
    RadioData d = startUpData();
    // In field order: RX and TX frequency, RX and TX tone type, RX and TX tone index, then busy
    // lockout, CTCSS lockout, time-out and inhibit, where 1 prints OFF and 2 prints ON. The
    // switches of channels 1 and 3 are opposite, so a mix-up of the columns would show.
    d.channel(1) = {450.0125, 0, ToneType::Ctcss, ToneType::NoTone, 12, 1, 2, 1, 2, 1};
    d.channel(3) = {136.5, 451, ToneType::DcsInvert, ToneType::DcsNonInvert, 1, 104, 1, 2, 1, 2};
    d.channel(4) = {402, 402, ToneType::Ctcss, ToneType::Ctcss, 1, 38, 1, 1, 1, 1};
    std::vector<Lines> blocks = channelBlocks(d);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], (Lines{
                             "     Channel 1 :                         Channel 3 :",
                             "",
                             "         RX Frequency  : 450.0125        RX Frequency  : 136.5000",
                             "         RX CTCSS Tone : 100.0           RX DCS Invert : 23 ",
                             "         TX Frequency  :   0.0000        TX Frequency  : 451.0000",
                             "         TX Tone       : NO TONE         TX DCS NonInv.: 754 ",
                             "         Busy Lockout  : ON              Busy Lockout  : OFF       ",
                             "         CTCSS Lockout : OFF             CTCSS Lockout : ON",
                             "         Time Out Time : ON              Time Out Time : OFF",
                             "         Inhibit Time  : OFF             Inhibit Time  : ON",
                             "",
                         }));
    // Without a second channel the switch lines still end in the blanks that pad the first column.
    EXPECT_EQ(blocks[1], (Lines{
                             "     Channel 4 :",
                             "",
                             "         RX Frequency  : 402.0000",
                             "         RX CTCSS Tone : 67.0",
                             "         TX Frequency  : 402.0000",
                             "         TX CTCSS Tone : 250.3",
                             "         Busy Lockout  : OFF      ",
                             "         CTCSS Lockout : OFF      ",
                             "         Time Out Time : OFF      ",
                             "         Inhibit Time  : OFF      ",
                             "",
                         }));
    // Counter 6, + 20 per block: the third block's second line reaches 50.
    EXPECT_EQ(blocks[2], Lines(11 + 14, ""));
}

// Whatever the first column shows, the second column's words start at column 42.
TEST(ReportLinesTest, SecondColumnStartsAtColumn42) {
    struct Case {
        int16_t type, index;
        const char* first;   // the first column's tone text after "RX"
        std::size_t blanks;  // before the second column's indent of 7
    };
    // The blanks are 10 less the label's width: " 67.0" has 5 characters and leaves 5, " 100.0"
    // leaves 4, " 23 " with its trailing blank leaves 6. Indexes 11 and 12 are the two sides of
    // the step in the CTCSS widths. Type 0 goes the default way and prints as DCS NonInv.
    const Case cases[] = {
        {ToneType::NoTone, 1, " Tone       : NO TONE", 2},
        {ToneType::Ctcss, 1, " CTCSS Tone : 67.0", 5},
        {ToneType::Ctcss, 11, " CTCSS Tone : 97.4", 5},
        {ToneType::Ctcss, 12, " CTCSS Tone : 100.0", 4},
        {ToneType::Ctcss, 38, " CTCSS Tone : 250.3", 4},
        {ToneType::Ctcss, 0, " CTCSS Tone : NO TONE", 2},
        {ToneType::DcsInvert, 1, " DCS Invert : 23 ", 6},
        {ToneType::DcsNonInvert, 17, " DCS NonInv.: 114 ", 5},
        {ToneType::DcsInvert, 0, " DCS Invert : NO TONE", 2},
        {0, 104, " DCS NonInv.: 754 ", 5},
    };
    for (const Case& c : cases) {
        RadioData d = withChannels({2, 7});
        d.channel(2).rxToneType = d.channel(2).txToneType = c.type;
        d.channel(2).rxToneIndex = d.channel(2).txToneIndex = c.index;
        // Only the types are set: the start-up index 1 gives the labels 67.0 and 23 expected
        // below.
        d.channel(7).rxToneType = ToneType::Ctcss;
        d.channel(7).txToneType = ToneType::DcsInvert;
        Lines block = channelBlocks(d)[0];
        EXPECT_EQ(block[3], "         RX" + std::string(c.first) + std::string(c.blanks, ' ') +
                                "       RX CTCSS Tone : 67.0");
        EXPECT_EQ(block[5], "         TX" + std::string(c.first) + std::string(c.blanks, ' ') +
                                "       TX DCS Invert : 23 ");
        for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9})
            EXPECT_EQ(block[i].find_first_not_of(' ', 34), 41u) << block[i];
    }
}

// An index outside its table prints no label, yet the second column is still
// placed by the width that index's label would have.
TEST(ReportLinesTest, IndexOutsideItsTablePadsByTheIndex) {
    struct Case {
        int16_t type, index;
        const char* first;
        std::size_t blanks;
    };
    // The width is taken from the nearer end of the table: 39 counts as 6 wide and leaves 4
    // blanks, -1 counts as 5 wide and leaves 5. For DCS, 105 counts as 5 wide and -1 as 4.
    const Case cases[] = {
        {ToneType::Ctcss, 39, " CTCSS Tone :", 4},
        {ToneType::Ctcss, -1, " CTCSS Tone :", 5},
        {ToneType::DcsInvert, 105, " DCS Invert :", 5},
        {ToneType::DcsNonInvert, -1, " DCS NonInv.:", 6},
    };
    for (const Case& c : cases) {
        RadioData d = withChannels({1, 2});
        d.channel(1).rxToneType = c.type;
        d.channel(1).rxToneIndex = c.index;
        // With no label printed, the second column moves left by the label's width: for index 39
        // it starts after 24 + 4 + 7 = 35 characters instead of 41.
        EXPECT_EQ(channelBlocks(d)[0][3], "         RX" + std::string(c.first) +
                                              std::string(c.blanks, ' ') +
                                              "       RX Tone       : NO TONE")
            << c.index;
    }
}

TEST(ReportLinesTest, FrequencyForms) {
    struct Case {
        double mhz;
        const char* text;
    };
    // 511.99999 rounds up into the next whole number, and 1234.5 grows to 9 characters instead of
    // being cut.
    const Case cases[] = {
        {450.0125, "450.0125"}, {136.5, "136.5000"}, {0, "  0.0000"},         {-0.0, "  0.0000"},
        {175, "175.0000"},      {5.25, "  5.2500"},  {511.99999, "512.0000"}, {1234.5, "1234.5000"},
    };
    for (const Case& c : cases) {
        RadioData d = withChannels({1});
        // The TX frequency is used because an RX frequency of 0 or 5.25 would make the channel
        // unprogrammed and remove its block.
        d.channel(1).txFrequency = c.mhz;
        EXPECT_EQ(channelBlocks(d)[0][4], std::string("         TX Frequency  : ") + c.text);
    }
}

// The page check runs after each of the first nine lines of a channel block;
// the counter starts at 3 (5 with a name), the battery save part adds 2 (6
// when on), the timer part 1 (4 when on), a channel block 20.
TEST(ReportLinesTest, PageFeedAtTheFirstCheckFrom50On) {
    struct Feed {
        std::size_t block;      // channel block holding the feed
        std::size_t afterLine;  // line of that block after which it comes
    };
    struct Case {
        const char* name;
        int16_t batterySave, timeOutTimer;
        Feed first, second;
    };
    const Case cases[] = {
        {"", Switch::Off, Switch::Off, {2, 2}, {4, 7}},  // 6 + 20 + 20 + 4 = 50
        {"N", Switch::Off, Switch::On, {2, 1}, {4, 6}},  // 11 + 40 = 51 unchecked, then 53
        {"N", Switch::On, Switch::On, {1, 8}, {4, 3}},   // 15 + 20 + 16 = 51
        {"", Switch::On, Switch::Off, {2, 1}, {4, 6}},   // 10 + 40 = 50 unchecked, then 52
    };
    for (const Case& c : cases) {
        // Seven channels leave channel 8 to search, so an empty fifth block follows, and the
        // second feed falls into it in all four cases.
        RadioData d = withChannels({1, 2, 3, 4, 5, 6, 7});
        d.common.batterySave = c.batterySave;
        d.common.timeOutTimer = c.timeOutTimer;
        std::vector<Lines> blocks = channelBlocks(d, c.name);
        ASSERT_EQ(blocks.size(), 5u);  // (1, 2), (3, 4), (5, 6), (7, none), empty
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            SCOPED_TRACE(testing::Message()
                         << c.name << c.batterySave << c.timeOutTimer << " block " << b);
            if (b != c.first.block && b != c.second.block) {
                EXPECT_EQ(blocks[b].size(), 11u);
                continue;
            }
            std::size_t k = b == c.first.block ? c.first.afterLine : c.second.afterLine;
            Lines lines = blocks[b];
            // 11 lines and a feed of 14. The assertion stops the test before the iterator
            // arithmetic below could run past the end.
            ASSERT_EQ(lines.size(), 25u);
            // afterLine counts from 1, so as an index from 0 it is the first line of the feed.
            EXPECT_EQ(Lines(lines.begin() + k, lines.begin() + k + 14), Lines(14, ""));
            // With the feed taken out, the block must read as if there had been none, so the
            // checks below use the normal line indexes.
            lines.erase(lines.begin() + k, lines.begin() + k + 14);
            if (b == 4) continue;  // the empty block
            // Block b starts with channel 2b + 1, for example channel 3 in block 1.
            EXPECT_EQ(lines[0].substr(0, 16), "     Channel " + std::to_string(2 * b + 1) + " :");
            EXPECT_EQ(lines[1], "");
            EXPECT_EQ(lines[2].substr(0, 21), "         RX Frequency");
            EXPECT_EQ(lines[9].substr(0, 21), "         Inhibit Time");
            EXPECT_EQ(lines[10], "");
        }
    }
}

}  // namespace
}  // namespace radio
