/*
 * Checks the reading, the writing and the round trip of channel lists, mostly through tables of
 * cases whose channels, refusals and warnings are compared as text. The show overloads make that
 * text, so a failure prints both sides in readable form. startUp gives the default data set,
 * readList reads against it, and withChannel puts one channel into it for the writing tests. The
 * generated round trips feed the written text back with the original as base and compare image,
 * report, text and stored items.
 */
#include "radio/channel_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/random_data_set.h"
#include "radio/data_set_diff.h"
#include "radio/number_text.h"
#include "radio/programming_check.h"
#include "radio/radio_image.h"
#include "radio/report_lines.h"

namespace radio {
namespace {

using ToneType::Ctcss;
using ToneType::DcsInvert;
using ToneType::DcsNonInvert;
using ToneType::NoTone;

constexpr int16_t on = Switch::On;
constexpr int16_t off = Switch::Off;

// resetRadioData fills a session state along with the data; it is of no interest here and is
// dropped on return.
RadioData startUp() {
    RadioData data;
    SessionState session;
    resetRadioData(data, session);
    return data;
}

// Reads against the start-up data unless a base is given, so switches that a list does not mention
// are off. Without a band the reader infers it from the frequencies.
ChannelListRead readList(const std::string& text, std::optional<int16_t> band = std::nullopt,
                         const RadioData& base = startUp()) {
    ChannelListOptions options;
    options.band = band;
    return readChannelList(text, base, options);
}

// Gives each tone as type/index, RX before TX, and the four switches as numbers run together in
// the order of the record's fields. Comparing this text covers all ten fields at once and needs no
// equality operator on ChannelRecord.
std::string show(const ChannelRecord& c) {
    return "rx" + realText(c.rxFrequency) + " tx" + realText(c.txFrequency) + " tones " +
           std::to_string(c.rxToneType) + "/" + std::to_string(c.rxToneIndex) + " " +
           std::to_string(c.txToneType) + "/" + std::to_string(c.txToneIndex) + " switches " +
           std::to_string(c.busyLockout) + std::to_string(c.ctcssLockout) +
           std::to_string(c.txTimeOutEnabled) + std::to_string(c.txInhibitEnabled);
}

// One line for each refusal, in the order the reader gives them, so a comparison also fails on a
// wrong order, a missing refusal or one too many.
std::string show(const std::vector<ImportRefusal>& refusals) {
    std::string text;
    for (const ImportRefusal& r : refusals)
        text += std::to_string(r.line) + " " + r.column + ": " + r.rule + "\n";
    return text;
}

// Also used for export warnings, which have the same type. A leading 0 means the data set as a
// whole.
std::string show(const std::vector<ExportRefusal>& refusals) {
    std::string text;
    for (const ExportRefusal& r : refusals)
        text += std::to_string(r.channel) + ": " + r.rule + "\n";
    return text;
}

// Sets the reference frequency from the programming check. Both sides of the round trip go through
// here, so the images do not differ merely because one data set holds a stored value and the other
// does not.
RadioData imageRead(const RadioData& data) {
    RadioData copy = data;
    copy.referenceFrequency = checkProgrammingData(data).referenceFrequency;
    return copy;
}

const std::string toneHeader =
    "Location,Frequency,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode\r\n";

// Indexes are counted from 1: 67.0 is 1, 100.0 is 12 and 250.3 is 38, the last CTCSS tone, while
// DCS 023 is 1 and 754 is 104, the last code. A side without a tone is expected with index 1,
// whatever its column says.
TEST(ChannelListReadTest, EachToneModeThisRadioCarries) {
    const struct {
        const char* name;
        // The first letter of DtcsPolarity belongs to TX and the second to RX. With DTCS, 754 and
        // RN, TX is therefore inverted and RX is not, both with index 104.
        std::string cells;  // Tone to CrossMode
        // Filled by position: RX and TX frequency, RX and TX tone type, RX and TX tone index, then
        // the switches. The CSV names the transmitted tone first and the record the received one,
        // so Cross with 67.0,250.3 is expected as 38, 1.
        ChannelRecord expected;
    } cases[] = {
        {"no tone", ",100.0,100.0,754,RR,754,Tone->Tone", {450, 450}},
        {"Tone sends rToneFreq",
         "Tone,100.0,67.0,023,NN,023,Tone->Tone",
         {450, 450, NoTone, Ctcss, 1, 12}},
        {"TSQL takes cToneFreq both ways",
         "TSQL,67.0,100.0,023,NN,023,Tone->Tone",
         {450, 450, Ctcss, Ctcss, 12, 12}},
        {"DTCS takes DtcsCode both ways, TX polarity first",
         "DTCS,88.5,88.5,754,RN,023,Tone->Tone",
         {450, 450, DcsNonInvert, DcsInvert, 104, 104}},
        {"Cross Tone->Tone",
         "Cross,67.0,250.3,023,NN,023,Tone->Tone",
         {450, 450, Ctcss, Ctcss, 38, 1}},
        {"Cross Tone->", "Cross,67.0,250.3,023,NN,023,Tone->", {450, 450, NoTone, Ctcss, 1, 1}},
        {"Cross ->Tone", "Cross,67.0,250.3,023,NN,023,->Tone", {450, 450, Ctcss, NoTone, 38, 1}},
        {"Cross DTCS->",
         "Cross,88.5,88.5,754,RR,023,DTCS->",
         {450, 450, NoTone, DcsInvert, 1, 104}},
        {"Cross ->DTCS takes RxDtcsCode",
         "Cross,88.5,88.5,754,NR,122,->DTCS",
         {450, 450, DcsInvert, NoTone, 20, 1}},
        {"Cross DTCS->DTCS",
         "Cross,88.5,88.5,043,NR,754,DTCS->DTCS",
         {450, 450, DcsInvert, DcsNonInvert, 104, 7}},
        {"blanks around values",
         " TSQL , 88.5 , 100.0 ,023,NN,023,Tone->Tone",
         {450, 450, Ctcss, Ctcss, 12, 12}},
        {"a DCS code of fewer digits",
         "DTCS,88.5,88.5,23,NN,023,Tone->Tone",
         {450, 450, DcsNonInvert, DcsNonInvert, 1, 1}},
    };
    for (const auto& c : cases) {
        const ChannelListRead read = readList(toneHeader + "1,450.000000," + c.cells + "\r\n");
        // Checked first, because a refused row leaves channel 1 empty and the comparison below
        // would then fail without telling why.
        EXPECT_EQ(show(read.refusals), "") << c.name;
        EXPECT_EQ(show(read.data.channel(1)), show(c.expected)) << c.name;
    }
}

// A column that is not there takes a default, which differs by its origin: CHIRP's own columns
// have CHIRP's defaults, while the switches come from the base. TSQL without cToneFreq gives index
// 8 on both sides, the place of 88.5 in the table.
TEST(ChannelListReadTest, MissingColumnsCountAsTheirDefaults) {
    const struct {
        const char* name;
        std::string text;
        // The number of the channel that the row's Location gives; the last case uses 3 with
        // Location in the middle of the columns, so the position of that column cannot matter.
        int channel;
        ChannelRecord expected;
    } cases[] = {
        {"CHIRP's tone default",
         "Location,Frequency,Tone\n1,450,TSQL\n",
         1,
         {450, 450, Ctcss, Ctcss, 8, 8}},
        {"CHIRP's DCS code and polarity",
         "Location,Frequency,Tone\n1,450,DTCS\n",
         1,
         {450, 450, DcsNonInvert, DcsNonInvert, 1, 1}},
        {"Cross without CrossMode is Tone->Tone",
         "Location,Frequency,Tone,rToneFreq\n1,450,Cross,67.0\n",
         1,
         {450, 450, Ctcss, Ctcss, 8, 1}},
        {"the radio's own columns are off", "Location,Frequency\n1,450\n", 1, {450, 450}},
        {"an empty switch or mode, and letter case does not count",
         "Location,Frequency,BusyLockout,CtcssLockout,Mode\n1,450,,On,\n",
         1,
         {450, 450, NoTone, NoTone, 1, 1, off, on}},
        {"columns in any order, others ignored",
         "Skip,TxInhibit,Name,Frequency,Location,Power\nS,on,Depot,450.0125,3,5W\n",
         3,
         {450.0125, 450.0125, NoTone, NoTone, 1, 1, off, off, off, on}},
    };
    for (const auto& c : cases) {
        RadioData base = startUp();
        // The last case switches TxInhibit on, which the editor's rule forbids while the Time Out
        // Timer is off.
        base.common.timeOutTimer = on;
        const ChannelListRead read = readList(c.text, std::nullopt, base);
        EXPECT_EQ(show(read.refusals), "") << c.name;
        EXPECT_EQ(show(read.data.channel(c.channel)), show(c.expected)) << c.name;
    }
}

// One case for each form of Duplex, with values that have more or fewer decimals than the six that
// export writes. An Offset of 7 beside an empty Duplex must have no effect.
TEST(ChannelListReadTest, DuplexAndOffsetGiveTheTxFrequency) {
    const struct {
        std::string cells;  // Frequency, Duplex, Offset
        // Compared as exact doubles below. This holds because the reader sums whole Hz and divides
        // once: 450012500 + 5000000 = 455012500 Hz gives the same double as the literal 455.0125.
        double rx;
        double tx;
    } cases[] = {
        {"450.012500,,0.000000", 450.0125, 450.0125},
        {"450.0125,+,5", 450.0125, 455.0125},
        {"455.0125,-,5.000000", 455.0125, 450.0125},
        {"450.012500,split,450.006250", 450.0125, 450.00625},
        {"450.012500,off,0.000000", 450.0125, 0},
        {"450.0125,off,", 450.0125, 0},
        {"450.012500,,7", 450.0125, 450.0125},  // Offset is read only where Duplex needs it
    };
    for (const auto& c : cases) {
        const ChannelListRead read =
            readList("Location,Frequency,Duplex,Offset\r\n1," + c.cells + "\r\n");
        EXPECT_EQ(show(read.refusals), "") << c.cells;
        EXPECT_EQ(read.data.channel(1).rxFrequency, c.rx) << c.cells;
        EXPECT_EQ(read.data.channel(1).txFrequency, c.tx) << c.cells;
    }
}

// The band follows the list, the radio-wide data follow the base, and a channel of the base that
// no row gives is emptied.
TEST(ChannelListReadTest, BandRadioWideDataAndTheChannelsNotListed) {
    RadioData base = startUp();
    base.band = Band::Uhf;
    // Values unlike the defaults, so that a reader which started from fresh data instead of the
    // base would be noticed.
    base.common = {on, 1950, 2000, 498, on, 8.5, 500};
    // A UHF channel that the list does not mention. If it were kept, it would lie outside the VHF
    // band that the two rows lead to.
    base.channel(2).rxFrequency = 460;
    const ChannelListRead read =
        readList("Location,Frequency\n5,146.520000\n7,150\n", std::nullopt, base);
    EXPECT_EQ(show(read.refusals), "");
    // 146.52 is the first frequency and lies in 136 to 175 MHz, so Vhf wins although the base says
    // Uhf.
    EXPECT_EQ(read.data.band, Band::Vhf);  // from the frequencies, not from the base
    EXPECT_EQ(read.data.common.batterySaveOnMs, 1950);
    EXPECT_EQ(read.data.common.txTimeOutMinutes, 8.5);
    // Channels 5 and 7 have rows; channel 2 is in this list because the base had a frequency
    // there.
    for (int n : {1, 2, 3, 4, 6, 8})
        EXPECT_EQ(show(read.data.channel(n)), show(ChannelRecord{})) << n;
    EXPECT_EQ(read.data.channel(5).rxFrequency, 146.52);

    EXPECT_EQ(readList("Location,Frequency\n1,450\n", Band::Uhf).data.band, Band::Uhf);
    // A band given in the options is not corrected by the frequencies, so 450 is refused. The row
    // is simplex, so its TX frequency comes from Frequency too and both refusals name that column.
    EXPECT_EQ(show(readList("Location,Frequency\n1,450\n", Band::Vhf).refusals),
              "2 Frequency: RX frequency is out of range [136-175] MHz\n"
              "2 Frequency: TX frequency is out of range [136-175] MHz\n");
    EXPECT_EQ(
        show(readList("Location,Frequency,Duplex\n1,300,off\n2,450,off\n3,150,off\n").refusals),
        "2 Frequency: RX frequency is out of range [402-512] MHz\n"
        "4 Frequency: RX frequency is out of range [402-512] MHz\n");
}

// Each row has one fault, or two where both are to be told, and the whole text of the refusals is
// compared. This also proves that a refused row brings no second message about the list having no
// channel.
TEST(ChannelListReadTest, EachRefusalNamesItsLineColumnAndRule) {
    // CtcssLockout is left out on purpose of brevity in the cases, so the cells after Mode are
    // BusyLockout, TxTimeOut and TxInhibit; the cells in the rows below are counted against this
    // order.
    const std::string header =
        "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,"
        "DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,BusyLockout,"
        "TxTimeOut,TxInhibit\r\n";
    // Starts with the comma that ends the Tone cell, so it can follow a tone mode directly, or
    // "1,450,,," for a row without one.
    const std::string tones = ",88.5,88.5,023,NN,023,Tone->Tone";
    const struct {
        // Rows may stop early; the reader takes the cells that are not there as empty. The line
        // end is added in the loop.
        std::string row;
        std::string refusals;
    } cases[] = {
        {"0,450,,,",
         "2 Location: '0' is no channel 1 to 8; --renumber makes the rows channels 1, 2, ... "
         "in file order\n"},
        {"9,450,,,",
         "2 Location: '9' is no channel 1 to 8; --renumber makes the rows channels 1, 2, ... "
         "in file order\n"},
        {"one,450,,,", "2 Location: 'one' is no Location number\n"},
        {"-1,450,,,", "2 Location: '-1' is no Location number\n"},
        {",450,,,", "2 Location: '' is no Location number\n"},
        {"1,,,,", "2 Frequency: '' is no frequency in MHz of six decimals or fewer\n"},
        {"1,450.0000001,,,",
         "2 Frequency: '450.0000001' is no frequency in MHz of six decimals or fewer\n"},
        {"1,450 MHz,,,",
         "2 Frequency: '450 MHz' is no frequency in MHz of six decimals or fewer\n"},
        {"1,0,,,", "2 Frequency: a listed channel needs an RX frequency\n"},
        {"1,450,dup,,", "2 Duplex: 'dup' is none of '', +, -, split, off\n"},
        {"1,450,+,abc,", "2 Offset: 'abc' is no frequency in MHz of six decimals or fewer\n"},
        {"1,450,-,451,", "2 Offset: '451' below the RX frequency is no TX frequency\n"},
        {"1,450,,,TSQL-R" + tones,
         "2 Tone: TSQL-R (squelch closed by the tone) is not carried by this radio\n"},
        {"1,450,,,DTCS-R" + tones,
         "2 Tone: DTCS-R (squelch closed by the tone) is not carried by this radio\n"},
        {"1,450,,,CTCSS" + tones, "2 Tone: 'CTCSS' is none of '', Tone, TSQL, DTCS, Cross\n"},
        {"1,450,,,Cross,88.5,88.5,023,NN,023,Tone->DTCS",
         "2 CrossMode: Tone->DTCS is not carried: this radio cannot have a CTCSS tone and a DCS "
         "code on one channel\n"},
        {"1,450,,,Cross,88.5,88.5,023,NN,023,DTCS->Tone",
         "2 CrossMode: DTCS->Tone is not carried: this radio cannot have a CTCSS tone and a DCS "
         "code on one channel\n"},
        {"1,450,,,Cross,88.5,88.5,023,NN,023,Tone>Tone",
         "2 CrossMode: 'Tone>Tone' is no cross mode\n"},
        {"1,450,,,Cross,88.5,88.5,023,NN,023,->", "2 CrossMode: '->' is no cross mode\n"},
        {"1,450,,,Tone,69.3,88.5,023,NN,023,Tone->Tone",
         "2 rToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n"},
        {"1,450,,,Cross,69.3,254.1,023,NN,023,Tone->Tone",
         "2 rToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n"
         "2 cToneFreq: '254.1' is not one of the radio's 38 CTCSS tones\n"},
        {"1,450,,,DTCS,88.5,88.5,017,NN,023,Tone->Tone",
         "2 DtcsCode: '017' is not one of the radio's 104 DCS codes\n"},
        {"1,450,,,Cross,88.5,88.5,023,NN,0230,->DTCS",
         "2 RxDtcsCode: '0230' is not one of the radio's 104 DCS codes\n"},
        {"1,450,,,Cross,88.5,88.5,703,NN,703,DTCS->DTCS",
         "2 DtcsCode: 703 with polarity N is not carried: the radio takes its code for no tone\n"
         "2 RxDtcsCode: 703 with polarity N is not carried: the radio takes its code for no "
         "tone\n"},
        {"1,450,,,DTCS,88.5,88.5,703,NN,023,Tone->Tone",
         "2 DtcsCode: 703 with polarity N is not carried: the radio takes its code for no tone\n"},
        {"1,450,,,DTCS,88.5,88.5,023,NX,023,Tone->Tone",
         "2 DtcsPolarity: 'NX' is not two letters N or R\n"},
        {"1,450,,," + tones + ",NFM",
         "2 Mode: 'NFM' is not carried: this radio has FM only; --nfm-as-fm takes NFM rows as "
         "FM\n"},
        {"1,450,,," + tones + ",AM", "2 Mode: 'AM' is not carried: this radio has FM only\n"},
        {"1,450,,," + tones + ",FM,yes", "2 BusyLockout: 'yes' is neither on nor off\n"},
        // The channel editor's rules, with the start-up data's time-out timer (off).
        {"1,401.99375,,,",
         "2 Frequency: RX frequency is out of range [402-512] MHz\n"
         "2 Frequency: TX frequency is out of range [402-512] MHz\n"},
        {"1,450,split,512.00625,", "2 Offset: TX frequency is out of range [402-512] MHz\n"},
        {"1,450,,," + tones + ",FM,,on",
         "2 TxTimeOut: You cannot select Time Out Time while Time Out Timer in COMMON DATA is "
         "off\n"},
        {"1,450,,," + tones + ",FM,,,on",
         "2 TxInhibit: You cannot select Inhibit Time while Time Out Timer in COMMON DATA is "
         "off\n"},
        // The programming data check.
        {"1,450.0025,,,", "2 Frequency: Common Reference Frequency could not be found\n"},
        {"1,450,split,450.0025,", "2 Offset: Common Reference Frequency could not be found\n"},
    };
    for (const auto& c : cases) {
        const ChannelListRead read = readList(header + c.row + "\r\n");
        EXPECT_EQ(show(read.refusals), c.refusals) << c.row;
    }
}

// Faults that belong to no single value: the header, a channel given twice, the CSV itself or a
// list without channels. They name the line where the fault shows, which is the second row for a
// channel given twice.
TEST(ChannelListReadTest, RefusalsOfTheListAsAWhole) {
    const struct {
        const char* name;
        std::string text;
        std::string refusals;
    } cases[] = {
        {"nothing at all", "", "1 Location: the list has no header line\n"},
        {"a header without rows", "Location,Frequency\r\n",
         "1 Frequency: At least one channel must be programmed\n"},
        {"no columns to read", "Channel,RX\r\n1,450\r\n",
         "1 Location: the list has no such column\n1 Frequency: the list has no such column\n"},
        {"a column twice", "Location,Frequency,Tone,Tone\r\n1,450,,\r\n",
         "1 Tone: the column is there twice\n"},
        {"a channel twice", "Location,Frequency\r\n1,450\r\n2,451\r\n1,452\r\n",
         "4 Location: channel 1 is on line 2 already\n"},
        {"a fault of the CSV", "Location,Frequency\r\n1,450\r\n2,\"451\r\n",
         "3 field 2: a double quote that is never closed\n"},
    };
    // No case expects the message about a missing channel beside another refusal: the reader adds
    // it when nothing else was refused, as with a header that has no rows.
    for (const auto& c : cases) EXPECT_EQ(show(readList(c.text).refusals), c.refusals) << c.name;
}

// A row with Duplex off has no TX frequency and no TX tone; its RX tone is
// the receive half of the mode, as CHIRP's tone modes define it.
TEST(ChannelListReadTest, AReceiveOnlyRowTakesTheReceiveHalfOfItsMode) {
    // The frequency of a receive-only row is expected as {450, 0}, and the TX tone type as none
    // with index 1, even where the mode has a transmit half.
    const struct {
        const char* name;
        std::string cells;  // Tone to CrossMode
        ChannelRecord expected;
        // Left empty by most cases. Where it is filled, the `expected` beside it is not looked at.
        std::string refusals = "";
    } cases[] = {
        {"Tone is only sent", "Tone,100.0,67.0,023,NN,023,Tone->Tone", {450, 0}},
        {"TSQL receives cToneFreq",
         "TSQL,67.0,100.0,023,NN,023,Tone->Tone",
         {450, 0, Ctcss, NoTone, 12, 1}},
        {"DTCS receives DtcsCode with the second letter",
         "DTCS,88.5,88.5,754,NR,023,Tone->Tone",
         {450, 0, DcsInvert, NoTone, 104, 1}},
        {"DTCS RN", "DTCS,88.5,88.5,131,RN,023,Tone->Tone", {450, 0, DcsNonInvert, NoTone, 22, 1}},
        {"Cross ->Tone", "Cross,67.0,250.3,023,NN,023,->Tone", {450, 0, Ctcss, NoTone, 38, 1}},
        {"Cross Tone->Tone",
         "Cross,67.0,250.3,023,NN,023,Tone->Tone",
         {450, 0, Ctcss, NoTone, 38, 1}},
        {"Cross Tone->", "Cross,67.0,250.3,023,NN,023,Tone->", {450, 0}},
        {"Cross DTCS->", "Cross,88.5,88.5,754,RR,023,DTCS->", {450, 0}},
        {"Cross ->DTCS takes RxDtcsCode",
         "Cross,88.5,88.5,754,NR,122,->DTCS",
         {450, 0, DcsInvert, NoTone, 20, 1}},
        {"Cross DTCS->DTCS",
         "Cross,88.5,88.5,043,RN,754,DTCS->DTCS",
         {450, 0, DcsNonInvert, NoTone, 104, 1}},
        // Nothing of the transmit half is read, so nothing of it is refused.
        {"a TX tone outside the table", "Tone,69.3,88.5,017,XX,023,Tone->Tone", {450, 0}},
        {"a transmitted DCS code outside the table",
         "Cross,69.3,100.0,017,XN,023,DTCS->Tone",
         {450, 0, Ctcss, NoTone, 12, 1}},
        {"a TX half of CTCSS beside a received DCS code",
         "Cross,100.0,88.5,023,NR,754,Tone->DTCS",
         {450, 0, DcsInvert, NoTone, 104, 1}},
        // The receive half is checked as ever.
        {"a received tone outside the table",
         "TSQL,88.5,69.3,023,NN,023,Tone->Tone",
         {450, 0},
         "2 cToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n"},
        {"a received polarity",
         "DTCS,88.5,88.5,023,NX,023,Tone->Tone",
         {450, 0},
         "2 DtcsPolarity: 'NX' is not two letters N or R\n"},
        {"DCS 703 N received",
         "DTCS,88.5,88.5,703,RN,023,Tone->Tone",
         {450, 0},
         "2 DtcsCode: 703 with polarity N is not carried: the radio takes its code for no tone\n"},
        {"a cross mode of no receive half",
         "Cross,88.5,88.5,023,NN,023,Tone->CTCSS",
         {450, 0},
         "2 CrossMode: 'Tone->CTCSS' is no cross mode\n"},
        {"TSQL-R",
         "TSQL-R,88.5,88.5,023,NN,023,Tone->Tone",
         {450, 0},
         "2 Tone: TSQL-R (squelch closed by the tone) is not carried by this radio\n"},
    };
    for (const auto& c : cases) {
        // Offset holds 0.6 although Duplex is off, so each case also shows that this cell is not
        // used for a TX frequency.
        const ChannelListRead read = readList(
            "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "RxDtcsCode,CrossMode\r\n1,450.000000,off,0.600000," +
            c.cells + "\r\n");
        EXPECT_EQ(show(read.refusals), c.refusals) << c.name;
        // A refused row is not stored, so there is no channel to compare in those cases.
        if (c.refusals.empty()) {
            EXPECT_EQ(show(read.data.channel(1)), show(c.expected)) << c.name;
        }
    }
}

// The switches of this radio that CHIRP drops when it saves a list come back
// from the base, channel by channel; so does an empty channel as it is stored.
TEST(ChannelListReadTest, TheBaseSuppliesWhatTheListCannotSay) {
    // Five channels that differ in how they must come out: 1 and 2 get rows and keep their
    // switches, 3 and 4 have no RX frequency and stay exactly as stored, and 5 has a frequency but
    // no row.
    RadioData base = startUp();
    // Channels 1 and 2 have TX time-out or TX inhibit on, which would be refused while the timer
    // is off.
    base.common.timeOutTimer = on;
    base.channel(1) = {450, 450, NoTone, NoTone, 1, 1, on, off, on, off};
    base.channel(2) = {451, 451, NoTone, NoTone, 1, 1, off, on, off, on};
    base.channel(3) = {0, 0, DcsInvert, NoTone, 17, 5, on, on, off, on};  // empty, with settings
    // 99.5 is not above 100 MHz, so the channel counts as empty and is left as it is, in spite of
    // its TX frequency of 452.
    base.channel(4) = {99.5, 452, Ctcss, Ctcss, 3, 4, off, on, on, off};  // no RX frequency
    base.channel(5) = {453, 453, Ctcss, Ctcss, 3, 3, on, on, on, on};     // not listed: emptied

    // No switch columns at all (as CHIRP saves a list), then empty cells.
    for (const std::string& list :
         {std::string("Location,Frequency\r\n1,450\r\n2,451\r\n"),
          std::string("Location,Frequency,BusyLockout,CtcssLockout,TxTimeOut,TxInhibit\r\n"
                      "1,450,,,,\r\n2,451,,,,\r\n")}) {
        // Both forms of the list must give the same data set: a column that is missing and a cell
        // that is empty both fall back to the base's channel of the same number.
        const ChannelListRead read = readList(list, std::nullopt, base);
        ASSERT_EQ(show(read.refusals), "") << list;
        RadioData expected = base;
        // The one change expected. The base lists channel 5 and no row gives it, so it is reset;
        // the settings of channels 3 and 4 are part of the comparison and must survive.
        expected.channel(5) = {};
        // Compares the whole data set and not just the channels, and on a failure names the items
        // that differ.
        EXPECT_EQ(dataSetDifferences(read.data, expected), std::vector<std::string>{}) << list;
    }
    // A cell that is there wins; a cell of one row does not count for another.
    const ChannelListRead mixed =
        readList("Location,Frequency,BusyLockout,TxTimeOut\r\n1,450,off,\r\n2,451,,on\r\n",
                 std::nullopt, base);
    ASSERT_EQ(show(mixed.refusals), "");
    // BusyLockout says off and wins over the base's on, while the empty TxTimeOut cell takes the
    // base's on. The two switches without a column come from the base as well.
    EXPECT_EQ(show(mixed.data.channel(1)),
              show({450, 450, NoTone, NoTone, 1, 1, off, off, on, off}));
    // The other way round: the empty BusyLockout takes channel 2's off and not the cell of the row
    // before, and TxTimeOut is switched on by the list.
    EXPECT_EQ(show(mixed.data.channel(2)), show({451, 451, NoTone, NoTone, 1, 1, off, on, on, on}));
    // Renumbered, a row takes the switches of the channel it becomes.
    ChannelListOptions renumber;
    renumber.renumber = true;
    // Location 71 becomes channel 1, so the switches must be those of channel 1; the base has no
    // channel 71 to ask.
    const ChannelListRead moved =
        readChannelList("Location,Frequency\r\n71,450\r\n", base, renumber);
    ASSERT_EQ(show(moved.refusals), "");
    EXPECT_EQ(show(moved.data.channel(1)), show(base.channel(1)));
    // Without a base (the start-up data) they are off, and a listed channel
    // breaking the editor's rules is refused, as it always was.
    EXPECT_EQ(show(readList("Location,Frequency\r\n1,450\r\n").data.channel(1)), show({450, 450}));
}

// The same list is read twice, first without the option, where both NFM rows are refused, then
// with it, where both are taken and noted. The FM row between them shows that the messages keep to
// the rows concerned.
TEST(ChannelListReadTest, NarrowFmOnlyOnRequestAndEachOneNoted) {
    const std::string list =
        "Location,Frequency,Mode\r\n1,450,NFM\r\n2,450.0125,FM\r\n3,450.025,NFM\r\n";
    EXPECT_EQ(show(readList(list).refusals),
              "2 Mode: 'NFM' is not carried: this radio has FM only; --nfm-as-fm takes NFM rows "
              "as FM\n"
              "4 Mode: 'NFM' is not carried: this radio has FM only; --nfm-as-fm takes NFM rows "
              "as FM\n");
    ChannelListOptions options;
    options.nfmAsFm = true;
    const ChannelListRead read = readChannelList(list, startUp(), options);
    EXPECT_EQ(show(read.refusals), "");
    // An assertion that ends the test, since the lines below index into the notes and would read
    // past the end of a shorter vector.
    ASSERT_EQ(read.notes.size(), 2u);
    EXPECT_EQ(read.notes[0].line, 2);
    EXPECT_EQ(read.notes[1].line, 4);
    EXPECT_EQ(read.notes[1].column, "Mode");
    EXPECT_EQ(read.notes[1].text, "NFM is taken as FM (--nfm-as-fm)");
    // A noted row is still stored as a channel.
    EXPECT_EQ(read.data.channel(3).rxFrequency, 450.025);
    // The option covers NFM and no other mode.
    EXPECT_EQ(show(readChannelList("Location,Frequency,Mode\r\n1,450,AM\r\n", startUp(), options)
                       .refusals),
              "2 Mode: 'AM' is not carried: this radio has FM only\n");
}

// Combines the choice of rows by Location with renumbering, on a list of twelve rows that does not
// fit the radio unless some are left out.
TEST(ChannelListReadTest, RowsChosenByLocationAndRenumbered) {
    std::string list = "Location,Frequency\r\n";
    // The frequency is 402 plus the Location, so 473 in a channel tells that it came from row 71.
    // Location 12 stands between 73 and 74, so the range 71 to 78 has to skip a row in the middle.
    for (int location : {0, 3, 71, 72, 73, 12, 74, 75, 76, 77, 78, 81})
        list += std::to_string(location) + "," + std::to_string(402 + location) + "\r\n";
    // The pair holds the first and last Location, both included; without one, no range is set and
    // all rows are chosen.
    const auto read = [&](std::optional<std::pair<long long, long long>> locations, bool renumber) {
        ChannelListOptions options;
        if (locations)
            options.locations = ChannelListOptions::Range{locations->first, locations->second};
        options.renumber = renumber;
        return readChannelList(list, startUp(), options);
    };
    // Shows the RX frequencies of channels 1 to 8 in one string. realText brings the blank before
    // each number, so no separator is added.
    const auto frequencies = [](const ChannelListRead& r) {
        std::string text;
        for (int n = 1; n <= channelCount; ++n) text += realText(r.data.channel(n).rxFrequency);
        return text;
    };

    const ChannelListRead pmr = read(std::pair{71, 78}, true);
    EXPECT_EQ(show(pmr.refusals), "");
    // Eight rows fill the eight channels in file order, and the row with Location 12 has left no
    // gap.
    EXPECT_EQ(frequencies(pmr), " 473 474 475 476 477 478 479 480");

    // Without --renumber a Location outside 1 to 8 is refused with the hint.
    EXPECT_EQ(show(read(std::pair{71, 72}, false).refusals),
              "4 Location: '71' is no channel 1 to 8; --renumber makes the rows channels 1, 2, "
              "... in file order\n"
              "5 Location: '72' is no channel 1 to 8; --renumber makes the rows channels 1, 2, "
              "... in file order\n");
    // Fewer rows than channels: the others are empty.
    const ChannelListRead few = read(std::pair{0, 12}, true);
    EXPECT_EQ(show(few.refusals), "");
    // Locations 0, 3 and 12 lie in the range, including one that could not be a channel number;
    // with renumbering that does not matter. They give 402, 405 and 414 in channels 1 to 3.
    EXPECT_EQ(frequencies(few), " 402 405 414 0 0 0 0 0");
    const ChannelListRead kept = read(std::pair{1, 8}, false);
    EXPECT_EQ(show(kept.refusals), "");
    // Without renumbering, Location 3 stays channel 3 and the channels before it are empty. Row 0
    // lies outside the range and is skipped without a refusal.
    EXPECT_EQ(frequencies(kept), " 0 0 405 0 0 0 0 0");
    // More than eight chosen rows, with the count.
    EXPECT_EQ(show(read(std::nullopt, true).refusals),
              "10 Location: the list has 12 rows, more than the 8 channels of this radio; "
              "--locations A-B takes only the rows of Locations A to B\n");
    EXPECT_EQ(show(read(std::pair{3, 81}, true).refusals),
              "11 Location: --locations chooses 11 rows, more than the 8 channels of this radio; "
              "--locations A-B takes only the rows of Locations A to B\n");
    // No row chosen.
    EXPECT_EQ(show(read(std::pair{100, 200}, true).refusals),
              "1 Frequency: At least one channel must be programmed\n");
    // Renumbered rows may share a Location; without --renumber they may not.
    const std::string twice = "Location,Frequency\r\n5,450\r\n5,451\r\n";
    ChannelListOptions renumber;
    // With renumbering the Location only chooses rows, so two rows with 5 become channels 1 and 2.
    renumber.renumber = true;
    EXPECT_EQ(show(readChannelList(twice, startUp(), renumber).refusals), "");
    EXPECT_EQ(show(readList(twice).refusals), "3 Location: channel 5 is on line 2 already\n");
}

// CHIRP before January 2023 writes no RxDtcsCode and CrossMode: 17 columns
// (0.2.0 to the daily builds of 2017), 18 with DVCODE (from November 2017),
// and 18 with Bank and Bank Index (0.1.8 to 0.1.12).
TEST(ChannelListReadTest, ChirpsOlderLayoutsAreReadToo) {
    // The bar marks where the cells after Skip go. Their number depends on the layout, so each
    // layout puts its own tail there and the four rows can be shared.
    const std::string rows =
        "1,A,450.000000,,0.600000,TSQL,88.5,100.0,023,NN,FM,6.25,,|\r\n"
        "2,,450.012500,+,5.000000,DTCS,88.5,88.5,754,RN,FM,6.25,S,|\r\n"
        "3,,450.025000,off,0.600000,DTCS,88.5,88.5,131,NR,FM,6.25,,|\r\n"
        "4,,450.037500,,0.600000,Cross,100.0,67.0,023,NN,FM,6.25,,|\r\n";
    const struct {
        const char* name;
        std::string header;
        // Starts with a comma like the rest of a row would, which is cut off again when it is put
        // in, as the rows already have one before the bar.
        std::string tail;  // the cells after Skip
    } layouts[] = {
        {"17 columns",
         "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
         "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL",
         ",,,"},
        {"18 columns with DVCODE",
         "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
         "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE",
         ",,,,"},
        {"18 columns with banks",
         "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
         "Mode,TStep,Skip,Bank,Bank Index,URCALL,RPT1CALL,RPT2CALL",
         ",,,,"},
    };
    for (const auto& layout : layouts) {
        std::string text = layout.header + "\r\n" + rows;
        // Replaces the bars one by one until none is left; this ends because no tail holds a bar
        // itself.
        for (std::size_t at; (at = text.find('|')) != std::string::npos;)
            text.replace(at, 1, layout.tail.substr(1));
        const ChannelListRead read = readList(text);
        ASSERT_EQ(show(read.refusals), "") << layout.name << "\n" << text;
        // TSQL takes cToneFreq for both sides, and 100.0 is index 12; the 88.5 in rToneFreq is not
        // used.
        EXPECT_EQ(show(read.data.channel(1)), show({450, 450, Ctcss, Ctcss, 12, 12}))
            << layout.name;
        // 450.0125 plus 5 MHz is 455.0125, and RN means an inverted code sent and a non-inverted
        // one received.
        EXPECT_EQ(show(read.data.channel(2)),
                  show({450.0125, 455.0125, DcsNonInvert, DcsInvert, 104, 104}))
            << layout.name;
        // Duplex off leaves the receive half: the second letter of NR makes the code inverted, and
        // 131 is index 22.
        EXPECT_EQ(show(read.data.channel(3)), show({450.025, 0, DcsInvert, NoTone, 22, 1}))
            << layout.name;
        // Cross without CrossMode is Tone->Tone.
        EXPECT_EQ(show(read.data.channel(4)), show({450.0375, 450.0375, Ctcss, Ctcss, 1, 12}))
            << layout.name;
    }
}

// The header's columns are found once: the columns that are not read cost
// only their reading as CSV, however many rows there are.
TEST(ChannelListReadTest, ColumnsThatAreNotReadAreIgnoredWhereverTheyStand) {
    // The unread columns stand between Location and Frequency, so the position of Frequency is far
    // from where a fixed layout would have it.
    std::string header = "Location";
    std::string row = "1";
    for (int i = 0; i < 5000; ++i) {
        header += ",X" + std::to_string(i);
        row += ",x";
    }
    // Power is one more unread column, placed among the read ones.
    header += ",Frequency,Power,Tone,cToneFreq\r\n";
    std::string list = header;
    for (int n = 1; n <= 8; ++n) {
        std::string r = row;
        // The row text begins with the Location "1", and its single character is replaced by the
        // digit of the channel. This works because n stays below 10.
        r[0] = static_cast<char>('0' + n);
        list += r + "," + std::to_string(450 + n) + ",5.0W,TSQL,100.0\r\n";
    }
    const ChannelListRead read = readList(list);
    ASSERT_EQ(show(read.refusals), "");
    // The last channel is checked because its row uses the positions found once in the header;
    // 100.0 is index 12 on both sides.
    EXPECT_EQ(show(read.data.channel(8)), show({458, 458, Ctcss, Ctcss, 12, 12}));
}

// The refusals come from three stages, the values, the editor's rules and the CSV, and must be
// told in line order all the same.
TEST(ChannelListReadTest, EveryRefusalOfAFileIsReportedInLineOrder) {
    const std::string list =
        "Location,Frequency,Duplex,Offset,Tone,rToneFreq,TxTimeOut\n"
        "1,450,,,Tone,69.3,\n"       // a tone outside the table
        "2,450.0125,,,,,\n"          // good
        "3,600,+,5,,,\n"             // beyond the band
        "4,450,-,abc,Nope,,maybe\n"  // three values
        "5,\"450\n";                 // the CSV ends inside quotes
    EXPECT_EQ(show(readList(list).refusals),
              "2 rToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n"
              "4 Frequency: RX frequency is out of range [402-512] MHz\n"
              "4 Offset: TX frequency is out of range [402-512] MHz\n"
              "5 Offset: 'abc' is no frequency in MHz of six decimals or fewer\n"
              "5 Tone: 'Nope' is none of '', Tone, TSQL, DTCS, Cross\n"
              "5 TxTimeOut: 'maybe' is neither on nor off\n"
              "6 field 2: a double quote that is never closed\n");
}

// A UHF data set with the channel given as channel 1.
RadioData withChannel(const ChannelRecord& channel) {
    RadioData data = startUp();
    data.channel(1) = channel;
    return data;
}

// Compares the complete text once, with header, line ends and the empty Name, Skip and Comment
// cells; the later tests look for parts of a row.
TEST(ChannelListWriteTest, ARowForEachChannelWithAFrequencyInChirpsColumnOrder) {
    RadioData data = startUp();
    // Set by hand, as writing does not infer the band and the programming check would hold the
    // frequencies against UHF.
    data.band = Band::Vhf;
    data.channel(3) = {146.52, 146.52};
    // 150.0025 MHz is no whole multiple of 6.25 kHz, which makes the common step 2.50. The same
    // step must then stand in both rows, also in that of channel 3.
    data.channel(6) = {150.0025, 0, NoTone, NoTone, 1, 1, on, off, off, off};
    data.channel(8).rxToneType = Ctcss;  // no frequency: no row
    const ChannelListWritten list = writeChannelList(data);
    EXPECT_EQ(show(list.refusals), "");
    EXPECT_EQ(show(list.warnings), "");
    EXPECT_EQ(list.text,
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Comment,BusyLockout,"
              "CtcssLockout,TxTimeOut,TxInhibit\r\n"
              "3,,146.520000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,2.50,,,off,off,off,"
              "off\r\n"
              "6,,150.002500,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,2.50,,,on,off,off,"
              "off\r\n");
}

// As the editor shows them ("000.0000") and the image takes them: a frequency
// of 100 MHz or less is none.
TEST(ChannelListWriteTest, AFrequencyOf100MhzOrLessIsNone) {
    RadioData data = withChannel({450, 50});
    data.channel(2) = {99.999, 450, Ctcss, Ctcss, 3, 3, on, on, off, off};  // no row
    data.channel(3) = {50.0000001, 450};                                    // not even inexact
    data.channel(4) = {450.0125, 99.5};                                     // TX off
    data.channel(5) = {0, 450};  // a TX frequency alone is no channel either
    const ChannelListWritten list = writeChannelList(data);
    // The frequency 50.0000001 of channel 3 would be refused as inexact if it reached the row, so
    // no refusal here shows that such channels are skipped before their values are looked at.
    EXPECT_EQ(show(list.refusals), "");
    // Channels 2, 3 and 5 have no row and hence no warning either; the warnings are about TX
    // frequencies that a written row gives as off.
    EXPECT_EQ(show(list.warnings),
              "1: TX frequency 50 is 100 MHz or less, no TX frequency: the row says Duplex off\n"
              "4: TX frequency 99.5 is 100 MHz or less, no TX frequency: the row says "
              "Duplex off\n");
    // Both rows end alike: Duplex off has an Offset of 0, whatever TX frequency was stored.
    const std::string tail =
        ",0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,,off,off,off,off\r\n";
    // Cuts off the header line, so the comparison covers the rows and proves that there are two of
    // them.
    EXPECT_EQ(list.text.substr(list.text.find("\r\n") + 2),
              "1,,450.000000,off" + tail + "4,,450.012500,off" + tail);

    // Exactly 100 MHz is still a frequency to the programming check, which
    // refuses it outside the band, as the radio image would carry it.
    EXPECT_EQ(show(writeChannelList(withChannel({450, 100})).refusals),
              "1: TX frequency is out of range [402-512] MHz\n");
    // No channel to list at all.
    EXPECT_EQ(show(writeChannelList(withChannel({50, 450})).refusals),
              "0: At least one channel must be programmed\n");
}

// These channels pass the programming check, so they are written as they are, yet reading the list
// would refuse them or give something else. Each case checks the row and the warning together.
TEST(ChannelListWriteTest, WritesWhatImportWillNotTakeBackWithAWarning) {
    const struct {
        const char* name;
        ChannelRecord channel;
        // May be a part of the row, enough to show how the case is written.
        std::string row;  // from Frequency to TxInhibit
        std::string warnings;
    } cases[] = {
        {"a TX tone without a TX frequency",
         {450, 0, NoTone, Ctcss, 1, 12},
         "450.000000,off,0.000000,Tone,100.0,100.0,023,NN,023,Tone->Tone,FM,6.25,,,off,off,off,"
         "off",
         "1: You cannot select TX tone while TX frequency equals zero; import takes no TX tone "
         "on a row with Duplex off\n"},
        {"a TX tone beside a TX frequency of 100 MHz or less",
         {450, 50, DcsInvert, DcsInvert, 4, 4},
         "450.000000,off,0.000000,DTCS,88.5,88.5,031,RR,031,Tone->Tone,",
         "1: TX frequency 50 is 100 MHz or less, no TX frequency: the row says Duplex off\n"
         "1: You cannot select TX tone while TX frequency equals zero; import takes no TX tone "
         "on a row with Duplex off\n"},
        {"CTCSS beside DCS",
         {450, 450, DcsInvert, Ctcss, 1, 1},
         "450.000000,,0.000000,Cross,67.0,67.0,023,NR,023,Tone->DTCS,",
         "1: a CTCSS tone beside a DCS code on one channel, which this radio cannot carry; "
         "import refuses it\n"},
        {"DCS beside CTCSS",
         {450, 450, Ctcss, DcsNonInvert, 12, 104},
         "450.000000,,0.000000,Cross,100.0,100.0,754,NN,754,DTCS->Tone,",
         "1: a CTCSS tone beside a DCS code on one channel, which this radio cannot carry; "
         "import refuses it\n"},
        {"DCS 703 N",
         {450, 450, DcsNonInvert, DcsInvert, 97, 97},
         "450.000000,,0.000000,DTCS,88.5,88.5,703,RN,703,Tone->Tone,",
         "1: RX DCS code 703 with polarity N is the radio's code for no tone; import refuses "
         "it\n"},
        {"switches on while the timer is off",
         {450, 450, NoTone, NoTone, 1, 1, off, off, on, on},
         "FM,6.25,,,off,off,on,on",
         "1: You cannot select Time Out Time while Time Out Timer in COMMON DATA is off; import "
         "refuses it with this file as --base\n"
         "1: You cannot select Inhibit Time while Time Out Timer in COMMON DATA is off; import "
         "refuses it with this file as --base\n"},
        {"a receive-only channel with a tone it receives is no warning",
         {450, 0, Ctcss, NoTone, 12, 1},
         "450.000000,off,0.000000,Cross,100.0,100.0,023,NN,023,->Tone,",
         ""},
    };
    for (const auto& c : cases) {
        // The start-up data have the Time Out Timer off, which is what makes the case with both
        // switches on give its two warnings.
        const ChannelListWritten list = writeChannelList(withChannel(c.channel));
        EXPECT_EQ(show(list.refusals), "") << c.name;
        EXPECT_EQ(show(list.warnings), c.warnings) << c.name;
        // Finds the start of channel 1's row: Location 1, then the empty Name. The line end before
        // it keeps the search from stopping at a 1 inside another cell.
        const std::size_t row = list.text.find("\r\n1,,");
        ASSERT_NE(row, std::string::npos) << c.name;
        // Searches from the row on, so the header cannot supply a match.
        EXPECT_NE(list.text.find(c.row, row), std::string::npos) << c.name << "\n" << list.text;
    }
}

// Shows how each combination of tones chooses the shortest mode that says it: equal CTCSS tones
// give TSQL, equal DCS codes give DTCS, and unequal ones need Cross.
TEST(ChannelListWriteTest, FrequenciesTonesAndSwitchesInTheirColumns) {
    const struct {
        const char* name;
        // RX stands before TX in the record and after it in the columns. CTCSS indexes 1 and 12
        // are 67.0 received and 100.0 sent, so rToneFreq holds 100.0 and cToneFreq 67.0. The index
        // of a side without a tone, such as 30 in the case Tone, has no effect.
        ChannelRecord channel;
        std::string row;  // from Frequency to TxInhibit
    } cases[] = {
        {"simplex",
         {450, 450},
         "450.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,,off,off,off,off"},
        {"receive only", {450, 0}, "450.000000,off,0.000000,"},
        {"plus", {450, 455}, "450.000000,+,5.000000,"},
        {"minus", {450.0125, 445.0125}, "450.012500,-,5.000000,"},
        {"an offset off the 0.0001 MHz grid is a split",
         {450.0125, 450.00625},
         "450.012500,split,450.006250,"},
        {"Tone", {450, 450, NoTone, Ctcss, 30, 12}, "Tone,100.0,100.0,023,NN,023,Tone->Tone,"},
        {"TSQL", {450, 450, Ctcss, Ctcss, 38, 38}, "TSQL,250.3,250.3,023,NN,023,Tone->Tone,"},
        {"DTCS with both polarities",
         {450, 450, DcsInvert, DcsNonInvert, 7, 7},
         "DTCS,88.5,88.5,043,NR,043,Tone->Tone,"},
        {"Tone->Tone", {450, 450, Ctcss, Ctcss, 1, 12}, "Cross,100.0,67.0,023,NN,023,Tone->Tone,"},
        {"->Tone", {450, 450, Ctcss, NoTone, 1, 12}, "Cross,67.0,67.0,023,NN,023,->Tone,"},
        {"DTCS->", {450, 450, NoTone, DcsInvert, 1, 104}, "Cross,88.5,88.5,754,RN,754,DTCS->,"},
        {"->DTCS", {450, 0, DcsNonInvert, NoTone, 20, 1}, "Cross,88.5,88.5,122,NN,122,->DTCS,"},
        {"DTCS->DTCS",
         {450, 450, DcsNonInvert, DcsInvert, 1, 104},
         "Cross,88.5,88.5,754,RN,023,DTCS->DTCS,"},
        {"a CTCSS tone beside a DCS code is said as it is",
         {450, 450, DcsInvert, Ctcss, 1, 1},
         "Cross,67.0,67.0,023,NR,023,Tone->DTCS,"},
        {"switches",
         {450, 450, NoTone, NoTone, 1, 1, on, off, on, on},
         "FM,6.25,,,on,off,on,on\r\n"},
    };
    for (const auto& c : cases) {
        RadioData data = withChannel(c.channel);
        // Keeps the case with TxTimeOut and TxInhibit on within the editor's rule, so that it is
        // about the columns alone.
        data.common.timeOutTimer = on;
        const ChannelListWritten list = writeChannelList(data);
        EXPECT_EQ(show(list.refusals), "") << c.name;
        const std::size_t row = list.text.find("\r\n1,,");
        ASSERT_NE(row, std::string::npos) << c.name;
        EXPECT_NE(list.text.find(c.row, row), std::string::npos) << c.name << "\n" << list.text;
    }
}

// Values just past what is allowed: a seventh decimal, CTCSS index 0, DCS index 105 of 104, a type
// that is no tone type, and switch values 3 and 0. A refusal with 0 in front concerns the data set
// and not one channel.
TEST(ChannelListWriteTest, RefusesWhatTheListCannotSayExactly) {
    const struct {
        const char* name;
        // A whole data set and not a channel, so that the start-up data without any channel can be
        // a case too.
        RadioData data;
        std::string refusals;
    } cases[] = {
        {"a seventh decimal", withChannel({450.0000001, 450}),
         "1: RX frequency 450.0000001 has no exact text of six decimals\n"},
        {"an inexact TX frequency", withChannel({450, 450.00000125}),
         "1: TX frequency 450.00000125 has no exact text of six decimals\n"},
        {"a CTCSS index outside the table", withChannel({450, 450, Ctcss, NoTone, 0, 1}),
         "1: RX CTCSS tone index 0 is not in the 38-tone table\n"},
        {"a DCS index outside the table", withChannel({450, 450, NoTone, DcsInvert, 1, 105}),
         "1: TX DCS code index 105 is not in the 104-code table\n"},
        {"no tone type", withChannel({450, 450, 5, 0, 1, 1}),
         "1: TX tone type 0 is no tone type\n1: RX tone type 5 is no tone type\n"},
        {"a switch neither on nor off",
         withChannel({450, 450, NoTone, NoTone, 1, 1, 3, off, off, 0}),
         "1: busy lockout holds 3, neither on nor off\n1: TX inhibit holds 0, neither on nor "
         "off\n"},
        {"a TX frequency without an RX frequency is no channel", withChannel({0, 450}),
         "0: At least one channel must be programmed\n"},
        {"no channel", startUp(), "0: At least one channel must be programmed\n"},
        {"no channel step", withChannel({450.0025, 450.0025}),
         "1: Common Reference Frequency could not be found\n"},
    };
    for (const auto& c : cases) {
        const ChannelListWritten list = writeChannelList(c.data);
        EXPECT_EQ(show(list.refusals), c.refusals) << c.name;
        // The text must be empty whatever the reason, so that no partial list can be taken for a
        // complete one.
        EXPECT_EQ(list.text, "") << c.name;
    }
}

// Export, then import with the original as the base: the same image and
// report, and the same list again.
TEST(ChannelListRoundTripTest, GeneratedDataSetsComeBackAsTheyProgramAndPrint) {
    // The fixed seed gives the same data sets on each run, so the number printed with a failure
    // leads back to the same case.
    testkit::RandomDataSets sets(20240611);
    for (int i = 0; i < 400; ++i) {
        const RadioData original = sets.next();
        // Makes sure that the generated set can be programmed at all; otherwise a refusal by the
        // writer would say nothing about the list.
        ASSERT_EQ(checkProgrammingData(original).code, 0) << i;
        const ChannelListWritten list = writeChannelList(original);
        ASSERT_EQ(show(list.refusals), "") << i;
        // The original is the base because the list does not hold the radio-wide data or the
        // settings of empty channels. The band is not given, so it has to be inferred correctly
        // from the frequencies.
        const ChannelListRead read = readChannelList(list.text, original);
        ASSERT_EQ(show(read.refusals), "") << i << "\n" << list.text;
        EXPECT_EQ(buildRadioImage(imageRead(read.data)), buildRadioImage(imageRead(original)))
            << i << "\n"
            << list.text;
        // Both reports get the same file name, so a difference can come only from the data.
        EXPECT_EQ(reportBlocks(read.data, "R.DAT"), reportBlocks(original, "R.DAT")) << i;
        // Writing the result again must give the same text, which catches a value that is read in
        // a form that export would spell differently.
        EXPECT_EQ(writeChannelList(read.data).text, list.text) << i;
        // Every item a data file keeps, the settings of empty channels too.
        EXPECT_EQ(dataSetDifferences(read.data, original), std::vector<std::string>{}) << i;
    }
}

// The rows cover all five forms of Duplex and most tone modes in the exact spelling of export, so
// the text itself serves as the expected result.
TEST(ChannelListRoundTripTest, AListMadeByHandComesBackWithItsValues) {
    const std::string list =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Comment,BusyLockout,CtcssLockout,TxTimeOut,"
        "TxInhibit\r\n"
        "1,,450.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,,off,off,off,off\r\n"
        "2,,460.012500,+,5.000000,Tone,100.0,100.0,023,NN,023,Tone->Tone,FM,6.25,,,on,off,on,"
        "off\r\n"
        "3,,465.012500,-,5.000000,TSQL,67.0,67.0,023,NN,023,Tone->Tone,FM,6.25,,,off,on,off,on\r\n"
        "4,,450.012500,split,450.006250,DTCS,88.5,88.5,754,RN,754,Tone->Tone,FM,6.25,,,off,"
        "off,off,off\r\n"
        "5,,450.025000,off,0.000000,Cross,88.5,88.5,023,NR,023,->DTCS,FM,6.25,,,on,on,on,on\r\n"
        "6,,511.987500,,0.000000,Cross,250.3,67.0,023,NN,023,Tone->Tone,FM,6.25,,,off,off,off,"
        "off\r\n"
        "7,,402.000000,,0.000000,Cross,88.5,88.5,043,RN,122,DTCS->DTCS,FM,6.25,,,off,off,off,"
        "off\r\n"
        "8,,403.000000,,0.000000,Cross,71.9,71.9,023,NN,023,->Tone,FM,6.25,,,off,off,off,off\r\n";
    RadioData base = startUp();
    // Rows 2, 3 and 5 switch TX time-out or TX inhibit on, which needs the timer to be on in the
    // base.
    base.common.timeOutTimer = on;
    const ChannelListRead read = readChannelList(list, base);
    ASSERT_EQ(show(read.refusals), "");
    // Holds also for the TStep cells, which are not read back: the step is found anew from the
    // frequencies.
    EXPECT_EQ(writeChannelList(read.data).text, list);

    // Other spellings of the same values give the same channels.
    const ChannelListRead spelt = readChannelList(
        "Location,Frequency,Duplex,Offset,Tone,rToneFreq\n2,460.0125,+,5,Tone,100\n", base);
    ASSERT_EQ(show(spelt.refusals), "");
    ChannelRecord expected = read.data.channel(2);
    // The second list has no switch columns, so channel 2 takes the base's switches, which are
    // off. In the first list busy lockout and TX time-out were on, so these two are put right
    // before comparing.
    expected.busyLockout = expected.txTimeOutEnabled = off;
    EXPECT_EQ(show(spelt.data.channel(2)), show(expected));
}

}  // namespace
}  // namespace radio
