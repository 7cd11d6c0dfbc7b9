/*
 * Checks the comparison by changing a copy of a filled data set and expecting exact lines, texts
 * and order included. A table pairs each change with its lines, and one loop runs all the cases,
 * each on fresh data so that no change leaks into the next.
 */
#include "radio/data_set_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/transfer_test_data.h"

namespace radio {
namespace {

using Lines = std::vector<std::string>;

TEST(DataSetDiffTest, TheSameDataSetHasNoDifferences) {
    const RadioData data = testkit::transferTestData();
    EXPECT_EQ(dataSetDifferences(data, data), Lines{});
    RadioData derived = data;
    // These two fields are set to values of their own to show that the comparison leaves them out.
    derived.referenceFrequency = 2.5;  // derived, never saved
    derived.synthReferenceDivider = 7;
    EXPECT_EQ(dataSetDifferences(data, derived), Lines{});
}

TEST(DataSetDiffTest, EachItemThatDiffersIsALine) {
    // Each change is a function on the data set, so one case can touch several fields and expect
    // several lines, or none.
    const struct {
        const char* name;
        std::function<void(RadioData&)> change;
        Lines lines;
    } cases[] = {
        {"band", [](RadioData& d) { d.band = Band::Vhf; }, {"Band: UHF -> VHF"}},
        {"battery save",
         [](RadioData& d) { d.common.batterySave = Switch::Off; },
         {"Battery Save: ON -> OFF"}},
        {"battery save times",
         [](RadioData& d) {
             // Three changes in one case also pin the order of the lines: ON time, OFF time,
             // RESUME time.
             d.common.batterySaveOnMs = 850;
             d.common.batterySaveOffMs = 250;
             d.common.batterySaveResumeSec = 8;
         },
         {"Battery Save ON Time: 800 -> 850", "Battery Save OFF Time: 200 -> 250",
          "Battery Save RESUME Time: 6 -> 8"}},
        {"timer",
         [](RadioData& d) { d.common.timeOutTimer = Switch::Off; },
         {"Time Out Timer: ON -> OFF"}},
        {"timer times",
         [](RadioData& d) {
             // The expected ".5" has neither the sign blank nor a "0" before the point.
             d.common.txTimeOutMinutes = 0.5;
             d.common.txInhibitSeconds = 12;
         },
         {"TX Time Out Time: 2 -> .5", "TX Inhibit Time: 10 -> 12"}},
        {"frequencies in full",
         [](RadioData& d) {
             // This differs from the old value only in the fourth decimal place, so a text with
             // fewer places would hide the change.
             d.channel(3).rxFrequency = 460.0126;
             d.channel(3).txFrequency = 0;
         },
         {"channel 3: RX Frequency: 460.0125 -> 460.0126",
          "channel 3: TX Frequency: 465.0125 -> 0"}},
        {"tones by type and value",
         [](RadioData& d) {
             // Only the type changes. The index stays and is now looked up in the DCS table, which
             // turns 100.0 into 065.
             d.channel(1).rxToneType = ToneType::DcsNonInvert;
             // Index 1 is the lowest that the tables accept.
             d.channel(1).txToneIndex = 1;
             d.channel(3).rxToneType = ToneType::NoTone;
             d.channel(3).txToneIndex = 104;
         },
         {"channel 1: RX Tone: CTCSS 100.0 -> DCS NonInv. 065",
          "channel 1: TX Tone: CTCSS 100.0 -> CTCSS 67.0",
          "channel 3: RX Tone: DCS Invert 122 -> NO TONE",
          "channel 3: TX Tone: DCS NonInv. 043 -> DCS NonInv. 754"}},
        {"the index of no tone makes no difference",
         [](RadioData& d) { d.channel(8).rxToneIndex = 30; },
         {}},
        {"tones outside the tables",
         [](RadioData& d) {
             // This index is beyond the CTCSS table, so the line shows the index itself in place
             // of a frequency.
             d.channel(1).rxToneIndex = 45;
             // An unknown type is written as its number together with the index, which is still 7
             // from the test data.
             d.channel(3).txToneType = 9;
         },
         {"channel 1: RX Tone: CTCSS 100.0 -> CTCSS index 45",
          "channel 3: TX Tone: DCS NonInv. 043 -> tone type 9 index 7"}},
        {"switches",
         [](RadioData& d) {
             d.channel(1).busyLockout = Switch::Off;
             d.channel(1).ctcssLockout = Switch::On;
             // A switch value other than On and Off must appear as a plain number.
             d.channel(1).txTimeOutEnabled = 3;
             d.channel(3).txInhibitEnabled = Switch::Off;
         },
         {"channel 1: Busy Lockout: ON -> OFF", "channel 1: CTCSS Lockout: OFF -> ON",
          "channel 1: TX time out time: ON -> 3", "channel 3: TX inhibit time: ON -> OFF"}},
        {"radio-wide items first, then the channels in order",
         [](RadioData& d) {
             // The fields are changed in the reverse of the expected order, so the order of the
             // lines can come only from the comparison.
             d.channel(8).busyLockout = Switch::On;
             d.channel(2).rxFrequency = 450.5;
             d.common.txInhibitSeconds = 2;
         },
         {"TX Inhibit Time: 10 -> 2", "channel 2: RX Frequency: 0 -> 450.5",
          "channel 8: Busy Lockout: OFF -> ON"}},
    };
    for (const auto& c : cases) {
        const RadioData a = testkit::transferTestData();
        // Starting from a copy means that the change is the sole difference between a and b.
        RadioData b = a;
        c.change(b);
        EXPECT_EQ(dataSetDifferences(a, b), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace radio
