/*
 * Runs the programming check on small data sets that dataOn builds from a band and a short channel
 * list. The first two tests take the whole check: which step it settles on, and which failure,
 * channel and RX or TX side it names otherwise, with range failures coming ahead of the step
 * search. The later tests go one level down to a single candidate step, where pass counts and the
 * first failing flag explain those choices, and end with the tolerance and a sweep over whole
 * frequency grids. Table rows carry a name that is streamed into the expectations, so a failure
 * points to its row.
 */
#include "radio/programming_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace radio {
namespace {

// One channel of a test data set: number 1 to 8, then its frequencies in MHz, with 0 for none.
struct Channel {
    int n;
    double rx;
    double tx;
};

// Channels not listed keep their default of 0 MHz and so count as not programmed; a number listed
// twice keeps its last entry. The accessor does not check n, so it must stay within 1 to 8.
RadioData dataOn(int16_t band, const std::vector<Channel>& channels) {
    RadioData data;
    data.band = band;
    for (const Channel& c : channels) {
        data.channel(c.n).rxFrequency = c.rx;
        data.channel(c.n).txFrequency = c.tx;
    }
    return data;
}

TEST(ProgrammingCheckTest, FindsTheBandsPreferredStep) {
    struct Case {
        const char* name;
        int16_t band;
        std::vector<Channel> channels;
        double reference;
    };
    // 450.005 MHz is 72000.8 steps of 6.25 kHz but exactly 90001 of 5.0, hence the fallback;
    // 460.0125 MHz is 73602 steps of 6.25 but 92002.5 of 5.0. In the row without RX, 450.0025 MHz
    // fits neither UHF step, yet the search still succeeds because a TX frequency counts only
    // beside an RX frequency.
    const std::vector<Case> cases = {
        {"uhf prefers 6.25 over 5.0", Band::Uhf, {{1, 450.0, 450.0}, {2, 460.0125, 465.0}}, 6.25},
        {"uhf falls back to 5.0", Band::Uhf, {{1, 450.005, 0}, {3, 451.01, 451.02}}, 5.0},
        {"vhf prefers 5.0", Band::Vhf, {{1, 150.0, 150.0}}, 5.0},
        {"vhf then 6.25", Band::Vhf, {{1, 150.00625, 0}}, 6.25},
        {"vhf needs 2.5", Band::Vhf, {{1, 150.0025, 0}, {2, 150.005, 0}}, 2.5},
        {"rx only on channel 8", Band::Uhf, {{8, 512.0, 0}}, 6.25},
        {"tx without rx is not tested", Band::Uhf, {{1, 450.0, 0}, {2, 0, 450.0025}}, 6.25},
        {"unknown band searches as uhf", 7, {{1, 450.005, 0}}, 5.0},
    };
    for (const Case& c : cases) {
        const CheckResult r = checkProgrammingData(dataOn(c.band, c.channels));
        EXPECT_EQ(r.code, 0) << c.name;
        EXPECT_EQ(r.failure, CheckFailure::None) << c.name;
        // Exact comparison works because 6.25, 5.0 and 2.5 have exact binary values.
        EXPECT_EQ(r.referenceFrequency, c.reference) << c.name;
        EXPECT_EQ(r.channel, 0) << c.name;
    }
}

TEST(ProgrammingCheckTest, NamesTheFailureAndTheChannelAtFault) {
    struct Case {
        const char* name;
        int16_t band;
        std::vector<Channel> channels;
        int16_t code;
        CheckFailure failure;
        int16_t channel;
        // Defaults to false so that only rows blaming a TX frequency have to state it.
        bool txAtFault = false;
    };
    // A failing flag f belongs to channel (f + 1) / 2, so the TX of channel 4 is flag 8. The range
    // rows show that the scan goes channel by channel: TX of channel 1 is reported before RX of
    // channel 2, even though channel 2 is listed first. They also show that a TX frequency without
    // RX is range-checked, although the step search ignores it.
    const std::vector<Case> cases = {
        {"nothing programmed", Band::Uhf, {}, 1, CheckFailure::NoProgrammedChannel, 1},
        {"tx alone is not programmed",
         Band::Uhf,
         {{3, 0, 450.0}},
         1,
         CheckFailure::NoProgrammedChannel,
         1},
        {"uhf never tries 2.5",
         Band::Uhf,
         {{1, 450.0025, 0}},
         2,
         CheckFailure::NoCommonReference,
         1},
        // 6.25 fails only flag 1, 5.0 fails only flag 3: the tie keeps 6.25.
        {"tie keeps the earlier candidate",
         Band::Uhf,
         {{1, 450.005, 0}, {2, 450.0125, 0}},
         2,
         CheckFailure::NoCommonReference,
         1},
        // 5.0 fails flag 3 only (15 passes), 6.25 fails flags 1 and 5 (14).
        {"more passes win",
         Band::Uhf,
         {{1, 450.005, 0}, {2, 450.0125, 0}, {3, 450.01, 0}},
         2,
         CheckFailure::NoCommonReference,
         2},
        {"failing tx blames its channel",
         Band::Uhf,
         {{1, 450.0, 0}, {4, 450.0, 450.0025}},
         2,
         CheckFailure::NoCommonReference,
         4,
         true},
        {"vhf off every grid",
         Band::Vhf,
         {{2, 150.0, 0}, {5, 150.001, 0}},
         2,
         CheckFailure::NoCommonReference,
         5},
        {"uhf rx below the band",
         Band::Uhf,
         {{1, 450.0, 0}, {2, 401.9999, 0}},
         2,
         CheckFailure::RxFrequencyOutOfRange,
         2},
        {"uhf rx above the band",
         Band::Uhf,
         {{6, 512.0001, 450.0}},
         2,
         CheckFailure::RxFrequencyOutOfRange,
         6},
        {"vhf tx above the band",
         Band::Vhf,
         {{1, 150.0, 175.0125}},
         2,
         CheckFailure::TxFrequencyOutOfRange,
         1,
         true},
        {"rx before tx, lower channel first",
         Band::Vhf,
         {{2, 180.0, 0}, {1, 150.0, 200.0}},
         2,
         CheckFailure::TxFrequencyOutOfRange,
         1,
         true},
        {"tx without rx is carried and checked",
         Band::Uhf,
         {{1, 450.0, 0}, {3, 0, 150.0}},
         2,
         CheckFailure::TxFrequencyOutOfRange,
         3,
         true},
        {"range comes before the step search",
         Band::Uhf,
         {{1, 450.0025, 0}, {2, 600.0, 0}},
         2,
         CheckFailure::RxFrequencyOutOfRange,
         2},
        {"vhf frequency on the uhf band",
         Band::Uhf,
         {{1, 150.0, 150.0}},
         2,
         CheckFailure::RxFrequencyOutOfRange,
         1},
    };
    for (const Case& c : cases) {
        const CheckResult r = checkProgrammingData(dataOn(c.band, c.channels));
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.failure, c.failure) << c.name;
        EXPECT_EQ(r.channel, c.channel) << c.name;
        EXPECT_EQ(r.txAtFault, c.txAtFault) << c.name;
        // A failed check must not leave a step behind that an image could be built with.
        EXPECT_EQ(r.referenceFrequency, 0) << c.name;
    }
}

TEST(ProgrammingCheckTest, BandEdgesAndFrequenciesBelowTheImageAreAccepted) {
    // Frequencies below 100 MHz are not carried by the image, so they are not
    // range-checked; the band's ends are inside.
    for (const Channel& c :
         std::vector<Channel>{{1, 402.0, 512.0}, {1, 50.0, 0}, {1, 450.0, 99.5}}) {
        // Channel 2 gives the set a programmed channel in range whatever channel 1 holds. The
        // values tried on channel 1 are whole multiples of 6.25 kHz, so only the range rule could
        // reject them.
        RadioData data = dataOn(Band::Uhf, {c, {2, 450.0, 0}});
        EXPECT_EQ(checkProgrammingData(data).code, 0) << c.rx << " " << c.tx;
    }
    EXPECT_EQ(checkProgrammingData(dataOn(Band::Vhf, {{1, 136.0, 175.0}})).code, 0);
}

TEST(ProgrammingCheckTest, CandidateCountsPassesAndFirstFailingFlag) {
    // The TX of channel 3 is 1 kHz off the grids but passes, as that channel has no RX. Channel 2
    // covers flags 3 and 4, channel 5 flags 9 and 10.
    const RadioData data =
        dataOn(Band::Uhf, {{2, 450.005, 450.0}, {3, 0, 450.001}, {5, 450.0125, 450.001}});
    const CandidateResult r625 = testReferenceCandidate(data, 1);
    EXPECT_EQ(r625.passes, 14);  // flag 3 (ch 2 rx) and flag 10 (ch 5 tx)
    EXPECT_EQ(r625.firstFailingFlag, 3);
    EXPECT_EQ(r625.referenceFrequency, 0);
    const CandidateResult r5 = testReferenceCandidate(data, 2);
    EXPECT_EQ(r5.passes, 14);  // flags 9 and 10
    EXPECT_EQ(r5.firstFailingFlag, 9);
    const CandidateResult r25 = testReferenceCandidate(data, 3);
    EXPECT_EQ(r25.passes, 15);  // flag 10 only
    EXPECT_EQ(r25.firstFailingFlag, 10);

    const CandidateResult pass = testReferenceCandidate(dataOn(Band::Vhf, {{1, 150.0025, 0}}), 3);
    EXPECT_EQ(pass.passes, 16);
    EXPECT_EQ(pass.firstFailingFlag, 0);
    EXPECT_EQ(pass.referenceFrequency, 2.5);
}

TEST(ProgrammingCheckTest, ToleranceIsAboutATenthOfAKilohertz) {
    // 450.00009 MHz is 0.09 kHz off the grid, 450.00011 MHz is 0.11 kHz off.
    EXPECT_EQ(testReferenceCandidate(dataOn(Band::Uhf, {{1, 450.00009, 0}}), 1).passes, 16);
    // Only flag 1 fails; the empty TX passes, which leaves 15.
    EXPECT_EQ(testReferenceCandidate(dataOn(Band::Uhf, {{1, 450.00011, 0}}), 1).passes, 15);
}

TEST(ProgrammingCheckTest, EveryChannelOnEachGridPasses) {
    // Every frequency of each band's grid, written with at most 5 decimals as
    // the editor and data files hold them, passes its own step.
    struct Grid {
        int16_t band;
        int candidate;
        double lowest, highest;
    };
    for (const Grid& g : std::vector<Grid>{
             {Band::Uhf, 1, 402, 512}, {Band::Uhf, 2, 402, 512}, {Band::Vhf, 3, 136, 175}}) {
        // Frequencies in units of 10 Hz, so that each is the double nearest its decimal text.
        const long unit = std::lround(candidateStep(g.candidate) * 100);
        // Misses are counted and asserted once per grid, since a broken step could otherwise print
        // thousands of failures. UHF at 6.25 kHz alone has 17601 frequencies.
        int failures = 0;
        // Stepping in integers keeps rounding errors from adding up, as they would if a double
        // were advanced by 0.00625 MHz.
        for (long u = std::lround(g.lowest * 1e5); u <= std::lround(g.highest * 1e5); u += unit) {
            const double mhz = static_cast<double>(u) / 1e5;
            if (testReferenceCandidate(dataOn(g.band, {{1, mhz, mhz}}), g.candidate).passes != 16)
                ++failures;
        }
        EXPECT_EQ(failures, 0) << "candidate " << g.candidate;
    }
}

}  // namespace
}  // namespace radio
