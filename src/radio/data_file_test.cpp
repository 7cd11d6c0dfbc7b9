/*
 * Checks the writer against literal lines and the reader against good, damaged and random input.
 * The tests turn one of two data sets, startUpData or testkit::filledData, into file bytes, change
 * them where needed and read them into a set with known values. Whole sets are compared through
 * dataFileText, so the later tests rely on the first ones, which pin that text to literal lines.
 * withItem replaces a single item, which shows how it is read and whether the items after it stay
 * in place.
 */
#include "radio/data_file.h"

#include <gtest/gtest.h>

#include <random>

#include "kit/filled_data_set.h"

namespace radio {
namespace {

using namespace std::string_literals;

RadioData startUpData() {
    RadioData d;
    SessionState s;
    resetRadioData(d, s);
    return d;
}

std::string lines(std::initializer_list<const char*> items) {
    std::string text;
    for (const char* item : items) text += std::string(item) + "\r\n";
    return text;
}

// The first nine lines take 54 bytes, then come eight blocks of ten lines of five bytes: 54 + 8 *
// 50 = 454.
const std::string startUpFile =
    lines({"ZORVINA", " 1 ", " 1 ", " 800 ", " 200 ", " 6 ", " 1 ", " .5 ", " 6 "}) + [] {
        std::string blocks;
        for (int n = 0; n < channelCount; ++n)
            blocks += lines({" 0 ", " 0 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 "});
        return blocks;
    }();

TEST(DataFileTest, StartUpDataGiveThe454ByteFile) {
    std::string text = dataFileText(startUpData());
    EXPECT_EQ(text.size(), 454u);
    EXPECT_EQ(text, startUpFile);
}

TEST(DataFileTest, FieldsAreWrittenInFileOrder) {
    RadioData d = startUpData();
    d.band = Band::Vhf;
    d.common = {Switch::On, 50, 2000, 0, Switch::On, 8.5, 500};
    // The record lists the tone types before the tone indices, the file the indices first: Ctcss,
    // DcsInvert, 12, 104 come out as 12, 104, 2, 3.
    d.channel(1) = {450.0125, 0, ToneType::Ctcss, ToneType::DcsInvert, 12, 104, 2, 1, 2, 1};
    d.channel(8).rxFrequency = 136;
    d.channel(8).rxToneIndex = -3;
    std::string text = dataFileText(d);
    std::string head =
        lines({"ZORVINA", " 2 ", " 2 ", " 50 ", " 2000 ", " 0 ", " 2 ", " 8.5 ", " 500 ",
               " 450.0125 ", " 0 ", " 12 ", " 104 ", " 2 ", " 3 ", " 2 ", " 1 ", " 2 ", " 1 "});
    std::string tail =
        lines({" 136 ", " 0 ", "-3 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 "});
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(DataFileTest, StepsAreMagicAndBandThenCommonDataThenOnePerChannel) {
    RadioData d = testkit::filledData();
    std::vector<std::string> steps = dataFileSteps(d);
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_EQ(steps[0], lines({"ZORVINA", " 2 "}));
    EXPECT_EQ(steps[1], lines({" 2 ", " 1950 ", " 2000 ", " 498 ", " 2 ", " 8.5 ", " 500 "}));
    // Step 3 is channel 2, as steps 0 and 1 hold the head and the common data and step 2 is
    // channel 1.
    EXPECT_EQ(steps[3], lines({" 152.0125 ", " 136.7 ", " 32 ", " 92 ", " 2 ", " 4 ", " 2 ", " 2 ",
                               " 2 ", " 2 "}));
    std::string joined;
    for (const std::string& s : steps) joined += s;
    EXPECT_EQ(joined, dataFileText(d));
}

TEST(DataFileTest, ReadBackGivesTheSameDataAndChannelOne) {
    for (const RadioData& original : {startUpData(), testkit::filledData()}) {
        // Starts from the other data set, so that an item left unread shows wherever the two sets
        // differ.
        RadioData d = original.band == Band::Uhf ? testkit::filledData() : startUpData();
        SessionState s;
        s.currentChannel = 6;
        ASSERT_EQ(readDataFile(dataFileText(original), d, s), DataFileRead::Loaded);
        EXPECT_EQ(s.currentChannel, 1);
        EXPECT_EQ(dataFileText(d), dataFileText(original));
    }
    RadioData d = startUpData();
    SessionState s;
    readDataFile(dataFileText(testkit::filledData()), d, s);
    // Single fields are checked too, because two items exchanged alike in writer and reader would
    // pass the comparison of texts.
    EXPECT_EQ(d.common.txTimeOutMinutes, 8.5);
    EXPECT_EQ(d.channel(3).rxFrequency, 153.0125);
    EXPECT_EQ(d.channel(3).txToneType, ToneType::DcsInvert);
    EXPECT_EQ(d.channel(3).txToneIndex, 93);
}

TEST(DataFileTest, NotADataFileChangesNothing) {
    // The first two inputs hold no item at all; the one that starts with a comma has an empty
    // first item, so the magic after it comes too late.
    const char* inputs[] = {
        "",
        "\r\n\r\n   \r\n",
        "zorvina\r\n 2 \r\n",
        "Zorvina\r\n 2 \r\n",
        "ZORVIN\r\n 2 \r\n",
        "ZORVINAX\r\n 2 \r\n",
        "XZORVINA\r\n 2 \r\n",
        "ZORVINA \r\n 2 \r\n",  // a trailing blank is part of the item
        "ZOR VINA\r\n 2 \r\n",
        "\"ZORVINA\"\r\n 2 \r\n",
        ",ZORVINA\r\n 2 \r\n",
        "\x1a",
    };
    for (const char* input : inputs) {
        RadioData d = testkit::filledData();
        SessionState s;
        s.currentChannel = 4;
        EXPECT_EQ(readDataFile(input, d, s), DataFileRead::NotDataFile) << input;
        EXPECT_EQ(s.currentChannel, 4);
        EXPECT_EQ(dataFileText(d), dataFileText(testkit::filledData())) << input;
    }
}

TEST(DataFileTest, LineEndsAndSeparatorsOfAnyKind) {
    const std::string expected = dataFileText(testkit::filledData());
    std::string lf, cr, oneLine, commas, blankLines;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected.compare(i, 2, "\r\n") == 0) {
            lf += "\n";
            cr += "\r";
            // Index 7 is the line end after the seven letters of the magic. A text item does not
            // end at a blank, so a comma is needed there, or the magic would run on into the
            // numbers.
            oneLine += i == 7 ? "," : " ";
            commas += ",";
            blankLines += "\r\n  \r\n\n";
            ++i;
        } else {
            lf += expected[i];
            cr += expected[i];
            oneLine += expected[i];
            // Drops the blanks, so that commas alone part the items: "ZORVINA,2,2,1950,".
            commas += expected[i] == ' ' ? "" : std::string(1, expected[i]);
            blankLines += expected[i];
        }
    }
    for (const std::string& input : {lf, cr, oneLine, commas, blankLines, "   " + expected}) {
        RadioData d = startUpData();
        SessionState s;
        ASSERT_EQ(readDataFile(input, d, s), DataFileRead::Loaded) << input;
        EXPECT_EQ(dataFileText(d), expected) << input;
    }
}

TEST(DataFileTest, FileCutAfterLine30LoadsAsFarAsItGoes) {
    const std::string full = dataFileText(testkit::filledData());
    std::size_t cut = 0;
    for (int line = 0; line < 30; ++line) cut = full.find("\r\n", cut) + 2;
    RadioData d = testkit::filledData();
    d.common.batterySaveOnMs = 100;
    SessionState s;
    ASSERT_EQ(readDataFile(full.substr(0, cut), d, s), DataFileRead::Loaded);
    EXPECT_EQ(d.band, Band::Vhf);
    EXPECT_EQ(d.common.batterySaveOnMs, 1950);
    RadioData expected = testkit::filledData();
    for (int n = 3; n <= channelCount; ++n) expected.channel(n) = ChannelRecord{};
    expected.channel(3).rxFrequency = testkit::filledData().channel(3).rxFrequency;
    EXPECT_EQ(dataFileText(d), dataFileText(expected));
}

TEST(DataFileTest, MagicAloneResetsTheChannelsAndKeepsTheRest) {
    for (const char* input : {"ZORVINA", "ZORVINA\r\n", "  ZORVINA,"}) {
        RadioData d = testkit::filledData();
        SessionState s;
        s.currentChannel = 8;
        ASSERT_EQ(readDataFile(input, d, s), DataFileRead::Loaded) << input;
        EXPECT_EQ(s.currentChannel, 1);
        RadioData expected = testkit::filledData();
        for (int n = 1; n <= channelCount; ++n) expected.channel(n) = ChannelRecord{};
        EXPECT_EQ(dataFileText(d), dataFileText(expected)) << input;
    }
}

// The file with item k (1-based; the magic is item 1) replaced by text.
std::string withItem(int k, const std::string& text) {
    std::string file = dataFileText(testkit::filledData());
    std::size_t start = 0;
    // start moves past k - 1 line ends. The item's own line end is kept, so only the text between
    // them changes.
    for (int line = 1; line < k; ++line) start = file.find("\r\n", start) + 2;
    std::size_t end = file.find("\r\n", start);
    return file.substr(0, start) + text + file.substr(end);
}

TEST(DataFileTest, UnreadableIntegerItemsKeepTheirField) {
    struct Case {
        std::string text;
        int16_t onMs;   // item 4, common data: previous value 1950
        int16_t index;  // item 12, channel 1 RX tone index: reset value 1
    };
    // Halves round away from zero: 1.5 gives 2 and -2.5 gives -3. The last two rows have 512 and
    // 513 characters, one at the length limit and one beyond it.
    const Case cases[] = {
        {" 700 ", 700, 700},
        {"700", 700, 700},
        {"-32768", -32768, -32768},
        {"32767", 32767, 32767},
        {"32768", 1950, 1},
        {"-32769", 1950, 1},
        {"99999999999999999999", 1950, 1},
        {"1.5", 2, 2},
        {"-2.5", -3, -3},
        {"1e2", 100, 100},
        {"abc", 1950, 1},
        {"12abc", 1950, 1},
        {"1e999", 1950, 1},
        {"inf", 1950, 1},
        {"nan", 1950, 1},
        {std::string(1, '\0'), 1950, 1},
        {std::string(511, '0') + "7", 7, 7},
        {std::string(512, '0') + "7", 1950, 1},  // longer than any item
    };
    for (const Case& c : cases) {
        // The two items show both fallbacks: item 4 is read before the channels are reset and
        // keeps 1950, item 12 is read after the reset and keeps 1.
        for (int item : {4, 12}) {
            RadioData d = testkit::filledData();
            SessionState s;
            ASSERT_EQ(readDataFile(withItem(item, c.text), d, s), DataFileRead::Loaded);
            if (item == 4) {
                EXPECT_EQ(d.common.batterySaveOnMs, c.onMs) << c.text;
            } else {
                EXPECT_EQ(d.channel(1).rxToneIndex, c.index) << c.text;
            }
            // The items after it are read in their places.
            EXPECT_EQ(d.common.batterySaveOffMs, 2000) << c.text;
            // This field lies far behind both items, so one item taken too many or too few would
            // shift another value into it.
            EXPECT_EQ(d.channel(8).txToneIndex, 98) << c.text;
        }
    }
}

TEST(DataFileTest, UnreadableRealItemsKeepTheirField) {
    struct Case {
        std::string text;
        double minutes;  // item 8: previous value 8.5
        double rx;       // item 10, channel 1 RX frequency: reset value 0
    };
    // The comma in "450,0125" and the blank in "4 5" end the item, and the rest is read as the
    // next one. The later fields then shift by one, so only the target field is checked.
    const Case cases[] = {
        {" 2.5 ", 2.5, 2.5}, {"-1", -1, -1},   {"450.0125", 450.0125, 450.0125},
        {"1e999", 8.5, 0},   {"-inf", 8.5, 0}, {"450,0125", 450, 450},
        {"4 5", 4, 4},       {"x", 8.5, 0},
    };
    for (const Case& c : cases) {
        RadioData d = testkit::filledData();
        SessionState s;
        readDataFile(withItem(8, c.text), d, s);
        EXPECT_EQ(d.common.txTimeOutMinutes, c.minutes) << c.text;
        d = testkit::filledData();
        readDataFile(withItem(10, c.text), d, s);
        EXPECT_EQ(d.channel(1).rxFrequency, c.rx) << c.text;
    }
}

TEST(DataFileTest, EmptyItemBetweenCommasKeepsItsField) {
    std::string file = withItem(4, "");
    // An empty line alone would be skipped as a separator, and item 5 would be read as item 4.
    // Here the first comma ends item 3 and the second makes the empty item.
    file.replace(file.find(" 2 \r\n\r\n"), 7, " 2 ,, ");  // item 3, empty item 4, item 5 follows
    RadioData d = testkit::filledData();
    d.common.batterySaveOnMs = 60;
    SessionState s;
    readDataFile(file, d, s);
    EXPECT_EQ(d.common.batterySaveOnMs, 60);
    EXPECT_EQ(d.common.batterySaveOffMs, 2000);
    EXPECT_EQ(d.channel(8).txInhibitEnabled, Switch::On);
}

TEST(DataFileTest, BandOtherThanVhfIsReadAsUhf) {
    struct Case {
        const char* text;
        int16_t previous, band;
    };
    // Each row gives the item's text, the band before the load and the band after it. With "x" a
    // valid old band stays, while 7 becomes Uhf.
    const Case cases[] = {
        {"1", Band::Vhf, Band::Uhf}, {"2", Band::Uhf, Band::Vhf},  {"3", Band::Vhf, Band::Uhf},
        {"0", Band::Vhf, Band::Uhf}, {"-2", Band::Vhf, Band::Uhf}, {"x", Band::Vhf, Band::Vhf},
        {"x", 7, Band::Uhf},
    };
    for (const Case& c : cases) {
        RadioData d = testkit::filledData();
        d.band = c.previous;
        SessionState s;
        readDataFile(withItem(2, c.text), d, s);
        EXPECT_EQ(d.band, c.band) << c.text;
    }
}

TEST(DataFileTest, ItemsAfterTheLastAreNotRead) {
    RadioData d = startUpData();
    SessionState s;
    std::string file =
        dataFileText(testkit::filledData()) + " 5 \r\n 6 \r\n" + std::string(100000, 'x');
    ASSERT_EQ(readDataFile(file, d, s), DataFileRead::Loaded);
    EXPECT_EQ(dataFileText(d), dataFileText(testkit::filledData()));
}

// Whatever the bytes, the reader ends without fault and leaves channel fields
// that only a read can have set.
TEST(DataFileTest, AnyBytesAreSafe) {
    // The fixed seed gives the same inputs in each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    // The s suffix keeps the zero byte and the letters after it; a string made from a plain
    // literal would end at the zero.
    const std::string alphabet = " ,\r\n0123456789.-+eE\x1a\x7f\xff\0ZORVINA"s;
    for (int round = 0; round < 2000; ++round) {
        // With the magic in front, odd rounds must return Loaded whatever follows; even rounds
        // start with random bytes.
        std::string bytes = round % 2 ? "ZORVINA\r\n" : "";
        std::size_t size = random() % (round % 10 == 0 ? 20000 : 400);
        for (std::size_t i = 0; i < size; ++i) {
            bytes += round % 3 ? alphabet[random() % alphabet.size()]
                               : static_cast<char>(random() % 256);
        }
        RadioData d = testkit::filledData();
        SessionState s;
        DataFileRead result = readDataFile(bytes, d, s);
        if (round % 2) {
            EXPECT_EQ(result, DataFileRead::Loaded);
        }
        // Holds for a refused input too, as the filled data already have band Vhf.
        EXPECT_TRUE(d.band == Band::Uhf || d.band == Band::Vhf);
    }
}

}  // namespace
}  // namespace radio
