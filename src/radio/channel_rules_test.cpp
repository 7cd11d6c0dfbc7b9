/*
 * Checks the channel rules function by function, without any window. Tables cover the conversion
 * between numbers and field text and the edges of both bands. The rule tests start from a channel
 * that breaks nothing, change single settings and compare the message and its box. The fill tests
 * call the same function repeatedly with one FillState, because the result depends on what earlier
 * calls left there. The last test sends records through a working copy and back.
 */
#include "radio/channel_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace radio {
namespace {

using Band::Uhf;
using Band::Vhf;
using Switch::Off;
using Switch::On;
using ToneType::Ctcss;
using ToneType::NoTone;

// The cases take each branch of the correction. 450.0999 has the decimals "0999", whose first
// digit goes up to give "1000", while 450.1239 only changes its third decimal. 999.99999 shows
// that a carry may widen the whole part to four digits.
TEST(ChannelRulesTest, FormatFrequency) {
    struct Case {
        double mhz;
        const char* text;
    };
    const Case cases[] = {
        {449.99999999, "450.0000"},  // a run of nines carries into the whole MHz
        {450.1251, "450.1250"},      // a last decimal 1 becomes 0
        {450.0001, "450.0000"},
        {136, "136.0000"},
        {0, "000.0000"},
        {99.5, "000.0000"},
        {100.0, "000.0000"},
        {450.00625, "450.0062"},  // the fifth decimal is cut, not rounded
        {450.0125, "450.0125"},
        {402, "402.0000"},
        {512.5, "512.5000"},
        {450.0999, "450.1000"},  // trailing 999 carry into the first decimal
        {450.1299, "450.1300"},
        {450.0899, "450.0900"},
        {450.1239, "450.1240"},
        {450.0099, "450.0100"},
        {999.99999, "1000.0000"},
        {-5, "000.0000"},
    };
    // The value is added to the failure output, as the table rows have no names.
    for (const Case& c : cases) EXPECT_EQ(formatFrequency(c.mhz), c.text) << c.mhz;
}

// Unfilled places of the input field are underscores, and the reading ends at the first of them:
// "45_.0000" is 45, and "_50.0000" is 0 because nothing comes before it. "450.00_5" loses its last
// digit and reads as 450.
TEST(ChannelRulesTest, FrequencyValue) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"450.1250", 450.125},
        {"000.0000", 0},
        {"___.____", 0},
        {"", 0},
        {"   ", 0},
        {"45_.0000", 45},
        {"450.00_5", 450},
        {"  136.5 ", 136.5},
        {" 450.0125", 450.0125},
        {"0.0", 0},
        {".5", 0.5},
        {"1.2.3", 1.2},
        {"-450", 0},
        {"450.", 450},
        {".", 0},
        {"_50.0000", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(frequencyValue(c.text), c.value) << c.text;
}

// Reading back gives the value that was shown, not the one that went in: 450.00625 returns as
// 450.0062.
TEST(ChannelRulesTest, FormatThenReadBackStoresTheCorrectedValue) {
    EXPECT_DOUBLE_EQ(frequencyValue(formatFrequency(450.1251)), 450.125);
    EXPECT_DOUBLE_EQ(frequencyValue(formatFrequency(449.99999999)), 450.0);
    EXPECT_DOUBLE_EQ(frequencyValue(formatFrequency(450.00625)), 450.0062);
}

// Both ends belong to the band, so 402 and 512 pass while one step of the last decimal beyond them
// fails. The texts that read as 0 pass in either band, and 150.0000 and 450.0000 each fail in the
// band they do not belong to.
TEST(ChannelRulesTest, BandRangesAtBothEnds) {
    struct Case {
        int16_t band;
        const char* text;
        bool outOfRange;
    };
    const Case cases[] = {
        {Uhf, "401.9999", true},  {Uhf, "402.0000", false}, {Uhf, "512.0000", false},
        {Uhf, "512.0001", true},  {Uhf, "000.0000", false}, {Uhf, "___.____", false},
        {Uhf, "000.5000", true},  {Uhf, "150.0000", true},  {Vhf, "135.9999", true},
        {Vhf, "136.0000", false}, {Vhf, "175.0000", false}, {Vhf, "175.0125", true},
        {Vhf, "000.0000", false}, {Vhf, "450.0000", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frequencyOutOfRange(c.text, c.band), c.outOfRange) << c.band << " " << c.text;
    }
}

// A channel that keeps every rule in the Uhf band: both frequencies inside it, no tones and all
// switches off. A test that changes one setting therefore knows which rule it breaks.
WorkingCopy programmed() {
    WorkingCopy copy;
    copy.rxText = "450.0000";
    copy.txText = "450.0000";
    return copy;
}

// One copy serves all the calls, since each looks only at its own field and the band passed in.
// 401.9999 lies just below Uhf, and 175.0125 just above Vhf.
TEST(ChannelRulesTest, RangeMessagesNameTheBand) {
    WorkingCopy copy = programmed();
    copy.rxText = "401.9999";
    copy.txText = "175.0125";
    auto rx = brokenRule(Field::RxFrequency, copy, Uhf, Off);
    // The message is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->text, "RX frequency is out of range [402-512] MHz");
    EXPECT_EQ((std::array{rx->row1, rx->col1, rx->row2, rx->col2}), (std::array{8, 31, 11, 77}));
    auto tx = brokenRule(Field::TxFrequency, copy, Vhf, Off);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->text, "TX frequency is out of range [136-175] MHz");
    EXPECT_EQ((std::array{tx->row1, tx->col1, tx->row2, tx->col2}), (std::array{10, 31, 13, 77}));
    // The same RX text is also above the Vhf limit of 175, so only the band named in the message
    // changes.
    EXPECT_EQ(brokenRule(Field::RxFrequency, copy, Vhf, Off)->text,
              "RX frequency is out of range [136-175] MHz");
    copy.txText = "450.0000";
    EXPECT_FALSE(brokenRule(Field::TxFrequency, copy, Uhf, Off));
}

TEST(ChannelRulesTest, ToneNeedsAFrequency) {
    WorkingCopy copy = programmed();
    copy.rxToneType = Ctcss;
    copy.txToneType = Ctcss;
    EXPECT_FALSE(brokenRule(Field::RxToneType, copy, Uhf, Off));
    EXPECT_FALSE(brokenRule(Field::TxToneType, copy, Uhf, Off));

    // An unfilled field and a field of zeros both read as 0, so either must refuse the tone.
    copy.rxText = "___.____";
    copy.txText = "000.0000";
    auto rx = brokenRule(Field::RxToneType, copy, Uhf, Off);
    ASSERT_TRUE(rx);
    EXPECT_EQ(rx->text, "You cannot select RX tone|while RX frequency equals zero|");
    EXPECT_EQ((std::array{rx->row1, rx->col1, rx->row2, rx->col2}), (std::array{9, 31, 13, 68}));
    auto tx = brokenRule(Field::TxToneType, copy, Uhf, Off);
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->text, "You cannot select TX tone|while TX frequency equals zero|");
    EXPECT_EQ((std::array{tx->row1, tx->col1, tx->row2, tx->col2}), (std::array{11, 31, 15, 68}));

    // A TX frequency of 0 without a tone is a channel that only receives.
    copy.txToneType = NoTone;
    EXPECT_FALSE(brokenRule(Field::TxToneType, copy, Uhf, Off));
}

// Both channel switches are on throughout; only the common timer passed as the last argument
// changes the outcome, from refusal with Off to acceptance with On.
TEST(ChannelRulesTest, TimerSwitchesNeedTheCommonTimer) {
    WorkingCopy copy = programmed();
    copy.txTimeOutEnabled = On;
    copy.txInhibitEnabled = On;
    auto timeOut = brokenRule(Field::TxTimeOut, copy, Uhf, Off);
    ASSERT_TRUE(timeOut);
    EXPECT_EQ(timeOut->text,
              "You cannot select Time Out Time while|Time Out Timer in COMMON DATA is off|");
    EXPECT_EQ((std::array{timeOut->row1, timeOut->col1, timeOut->row2, timeOut->col2}),
              (std::array{11, 28, 15, 70}));
    auto inhibit = brokenRule(Field::TxInhibit, copy, Uhf, Off);
    ASSERT_TRUE(inhibit);
    EXPECT_EQ(inhibit->text,
              "You cannot select Inhibit Time while|Time Out Timer in COMMON DATA is off|");
    EXPECT_EQ((std::array{inhibit->row1, inhibit->col1, inhibit->row2, inhibit->col2}),
              (std::array{11, 28, 15, 70}));
    EXPECT_FALSE(brokenRule(Field::TxTimeOut, copy, Uhf, On));
    EXPECT_FALSE(brokenRule(Field::TxInhibit, copy, Uhf, On));
}

// The RX text is out of range on purpose: asking about another field must not report it. 0 and 9
// are no field numbers and fall to the default case.
TEST(ChannelRulesTest, FieldsWithoutARuleAlwaysPass) {
    WorkingCopy copy;
    copy.rxText = "999.9999";
    copy.rxToneType = Ctcss;
    copy.busyLockout = On;
    copy.ctcssLockout = On;
    for (int field :
         {Field::BusyLockout, Field::CtcssLockout, Field::RxTone, Field::TxTone, 0, 9}) {
        EXPECT_FALSE(brokenRule(field, copy, Uhf, Off)) << field;
    }
}

// The limit itself still counts as not programmed: "001.0000" does, and "001.0001" is the first
// text above it.
TEST(ChannelRulesTest, NotProgrammedUpToOneMegahertz) {
    WorkingCopy copy;
    for (const char* text : {"000.0000", "000.5000", "001.0000", "___.____", "0.0"}) {
        copy.rxText = text;
        EXPECT_TRUE(notProgrammed(copy)) << text;
    }
    copy.rxText = "001.0001";
    EXPECT_FALSE(notProgrammed(copy));
}

// Gives the settings values other than the cleared ones first, so that one left untouched by the
// clearing shows up.
TEST(ChannelRulesTest, ClearingEmptiesEverySetting) {
    WorkingCopy copy = programmed();
    copy.rxToneType = Ctcss;
    copy.txToneType = Ctcss;
    copy.rxToneIndex = 12;
    copy.txToneIndex = 30;
    copy.busyLockout = copy.ctcssLockout = copy.txTimeOutEnabled = copy.txInhibitEnabled = On;
    clearWorkingCopy(copy);
    EXPECT_EQ(copy.rxText, "000.0000");
    EXPECT_EQ(copy.txText, "000.0000");
    EXPECT_EQ(copy.rxToneType, NoTone);
    EXPECT_EQ(copy.txToneType, NoTone);
    EXPECT_EQ(copy.rxToneIndex, 1);
    EXPECT_EQ(copy.txToneIndex, 1);
    EXPECT_EQ(copy.busyLockout, Off);
    EXPECT_EQ(copy.ctcssLockout, Off);
    EXPECT_EQ(copy.txTimeOutEnabled, Off);
    EXPECT_EQ(copy.txInhibitEnabled, Off);
}

TEST(ChannelRulesTest, TxFrequencyFillsOnlyWhileTheReferenceIsEmpty) {
    WorkingCopy copy;
    copy.rxText = "450.0000";
    copy.txText = "000.0000";
    FillState fill;  // the channel was shown without a TX frequency
    // The fresh reference of 0 is below 1.0, so the RX text is copied and the reference becomes
    // 450.0, which blocks the next fill.
    EXPECT_TRUE(fillTxFrequency(copy, fill));
    EXPECT_EQ(copy.txText, "450.0000");
    EXPECT_DOUBLE_EQ(fill.txReference, 450.0);

    // Once filled, a changed RX text no longer reaches the TX side.
    copy.rxText = "460.0000";
    EXPECT_FALSE(fillTxFrequency(copy, fill));
    EXPECT_EQ(copy.txText, "450.0000");

    // Typing in the TX field does not change what the test uses.
    FillState shownWithTx{455.0, false};
    copy.txText = "000.0000";
    // The TX text reads 0 here, yet the reference of 455.0 still prevents the fill.
    EXPECT_FALSE(fillTxFrequency(copy, shownWithTx));
    EXPECT_EQ(copy.txText, "000.0000");
}

// Follows one FillState through several calls, then starts afresh for each of the other two
// situations.
TEST(ChannelRulesTest, TxToneFillsOncePerDisplay) {
    WorkingCopy copy = programmed();
    copy.rxToneType = Ctcss;
    copy.rxToneIndex = 12;
    FillState fill;
    EXPECT_TRUE(fillTxTone(copy, fill));
    EXPECT_EQ(copy.txToneType, Ctcss);
    EXPECT_EQ(copy.txToneIndex, 12);

    // Takes the TX tone away again, so that only the used-up flag can stop a second copy; index 20
    // must not arrive.
    copy.txToneType = NoTone;
    copy.rxToneIndex = 20;
    EXPECT_FALSE(fillTxTone(copy, fill));
    EXPECT_EQ(copy.txToneType, NoTone);

    // Both sides without a tone still use up the one copy.
    FillState fresh;
    WorkingCopy silent = programmed();
    EXPECT_TRUE(fillTxTone(silent, fresh));
    silent.rxToneType = Ctcss;
    // An RX tone chosen after the first call comes too late, as that call already set the flag.
    EXPECT_FALSE(fillTxTone(silent, fresh));
    EXPECT_EQ(silent.txToneType, NoTone);

    // A TX side that already has a tone keeps it and does not use up the copy.
    FillState other;
    WorkingCopy toned = programmed();
    toned.rxToneType = Ctcss;
    toned.txToneType = Ctcss;
    toned.txToneIndex = 5;
    EXPECT_FALSE(fillTxTone(toned, other));
    EXPECT_EQ(toned.txToneIndex, 5);
    // The flag stays clear, so the copy would still be possible if the TX tone were removed later
    // in the same display.
    EXPECT_FALSE(other.txToneCopied);
}

// A stored record comes back from its working copy unchanged, frequencies
// of up to 16 significant digits included.
TEST(ChannelRulesTest, AWorkingCopyOfARecordStoresTheSameRecord) {
    // The fields get differing values where they can, so that swapping the two directions would be
    // noticed. 450.00625 has a fifth decimal, which the display text would lose.
    ChannelRecord record;
    record.rxFrequency = 450.00625;
    record.txFrequency = 455.1234567890123;
    record.rxToneType = ToneType::Ctcss;
    record.txToneType = ToneType::DcsInvert;
    record.rxToneIndex = 12;
    record.txToneIndex = 87;
    record.busyLockout = record.txInhibitEnabled = Switch::On;
    for (const ChannelRecord& r : {record, ChannelRecord{}}) {
        const ChannelRecord back = storedRecord(workingCopyOf(r));
        // Compares the doubles exactly rather than within a few units of precision, because the
        // text between them must not alter the stored value at all.
        EXPECT_EQ(back.rxFrequency, r.rxFrequency);
        EXPECT_EQ(back.txFrequency, r.txFrequency);
        EXPECT_EQ(back.rxToneType, r.rxToneType);
        EXPECT_EQ(back.txToneType, r.txToneType);
        EXPECT_EQ(back.rxToneIndex, r.rxToneIndex);
        EXPECT_EQ(back.txToneIndex, r.txToneIndex);
        EXPECT_EQ(back.busyLockout, r.busyLockout);
        EXPECT_EQ(back.ctcssLockout, r.ctcssLockout);
        EXPECT_EQ(back.txTimeOutEnabled, r.txTimeOutEnabled);
        EXPECT_EQ(back.txInhibitEnabled, r.txInhibitEnabled);
    }
}

}  // namespace
}  // namespace radio
