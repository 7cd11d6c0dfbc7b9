/*
 * Decides whether a data set can be programmed and, if so, with which reference frequency. The
 * checks run in a fixed order, and the first failure is returned: some channel must be in use,
 * carried frequencies must lie in the band, and one candidate step must divide them all. If no
 * candidate fits, the per-candidate pass counts and first failing flags choose the channel and
 * direction to report.
 */
#include "radio/programming_check.h"

#include <array>
#include <cmath>

namespace radio {
namespace {

// A remainder up to 0.1 kHz still counts as a whole multiple; the tolerance is
// the single-precision value of 0.1.
constexpr float divisibilityTolerance = 0.1f;

// Frequencies at or above this are carried by the radio image.
constexpr double lowestCarriedMhz = 100.0;

bool isVhf(const RadioData& data) {
    return data.band == Band::Vhf;
}

// The frequency is taken to kHz and the remainder after whole steps is measured. 450.0125 MHz is
// 450012.5 kHz: 72002 steps of 6.25 leave 0, but 90002 steps of 5.0 leave 2.5, which is over the
// tolerance. stepKhz must not be 0.
bool isMultipleOf(double frequencyMhz, double stepKhz) {
    const double x = frequencyMhz * 1000;
    const float q = static_cast<float>(std::trunc(x / stepKhz));
    const double r = std::fabs(x - static_cast<double>(q) * stepKhz);
    return r <= static_cast<double>(divisibilityTolerance);
}

bool carried(double frequencyMhz) {
    // Exactly 100 counts as carried. Because the test is negated, so does a NaN, which insideBand
    // then refuses.
    return !(frequencyMhz < lowestCarriedMhz);
}

bool insideBand(const RadioData& data, double frequencyMhz) {
    const double lowest = isVhf(data) ? 136 : 402;
    const double highest = isVhf(data) ? 175 : 512;
    // Both band edges are allowed.
    return frequencyMhz >= lowest && frequencyMhz <= highest;
}

// The first carried frequency outside the band, receive before transmit.
CheckResult findOutOfRange(const RadioData& data) {
    for (int n = 1; n <= channelCount; ++n) {
        const ChannelRecord& ch = data.channel(n);
        if (carried(ch.rxFrequency) && !insideBand(data, ch.rxFrequency))
            return {2, CheckFailure::RxFrequencyOutOfRange, 0, static_cast<int16_t>(n)};
        if (carried(ch.txFrequency) && !insideBand(data, ch.txFrequency))
            return {2, CheckFailure::TxFrequencyOutOfRange, 0, static_cast<int16_t>(n), true};
    }
    return {};
}

}  // namespace

// Steps are in kHz. A number outside 1 to 3 gives 0, which must not reach the division in
// isMultipleOf.
double candidateStep(int candidate) {
    switch (candidate) {
        case 1:
            return 6.25;
        case 2:
            return 5.0;
        case 3:
            return 2.5;
        default:
            return 0;
    }
}

// Every channel records two flags, receive then transmit, so channel n owns flags 2n-1 and 2n. The
// caller relies on this numbering to find the channel again.
CandidateResult testReferenceCandidate(const RadioData& data, int candidate) {
    const double step = candidateStep(candidate);
    CandidateResult result;
    int flag = 0;
    auto record = [&](bool passes) {
        ++flag;
        if (passes)
            ++result.passes;
        else if (result.firstFailingFlag == 0)
            result.firstFailingFlag = static_cast<int16_t>(flag);
    };
    for (int n = 1; n <= channelCount; ++n) {
        const ChannelRecord& ch = data.channel(n);
        if (ch.rxFrequency > lowestCarriedMhz) {
            record(isMultipleOf(ch.rxFrequency, step));
            // A transmit frequency that is not above 100 MHz passes untested, but it still takes
            // its flag so that the numbering holds.
            record(ch.txFrequency > lowestCarriedMhz ? isMultipleOf(ch.txFrequency, step) : true);
        } else {
            // A channel without a receive frequency is not tested at all.
            record(true);
            record(true);
        }
    }
    // The step is taken only if every flag passed; otherwise referenceFrequency keeps its initial
    // value.
    if (result.passes == 2 * channelCount) result.referenceFrequency = step;
    return result;
}

CheckResult checkProgrammingData(const RadioData& data) {
    bool programmed = false;
    for (int n = 1; n <= channelCount; ++n)
        if (data.channel(n).rxFrequency > 0) programmed = true;
    if (!programmed) return {1, CheckFailure::NoProgrammedChannel, 0, 1};

    // The range check comes before the search for a step, so a frequency outside the band is
    // reported as such even if no step fits either.
    if (CheckResult outside = findOutOfRange(data); outside.code != 0) return outside;

    // Uhf never tries 2.5 kHz; Vhf prefers 5.0 kHz.
    static constexpr std::array<int, 2> uhfOrder{1, 2};
    static constexpr std::array<int, 3> vhfOrder{2, 1, 3};
    // One extra element lets candidates 1 to 3 index the array directly; element 0 is unused.
    std::array<CandidateResult, candidateCount + 1> results{};  // untried: 0 passes
    // Stops at the first candidate that fits, so the order of the array is the order of
    // preference. It is generic because the two arrays differ in length.
    auto tryCandidates = [&](const auto& order) {
        for (int candidate : order) {
            results[candidate] = testReferenceCandidate(data, candidate);
            if (results[candidate].referenceFrequency != 0)
                return results[candidate].referenceFrequency;
        }
        return 0.0;
    };
    const double reference = isVhf(data) ? tryCandidates(vhfOrder) : tryCandidates(uhfOrder);
    if (reference != 0) return {0, CheckFailure::None, reference, 0};

    // Blame the candidate with the most passes; a tie keeps the lower number.
    int blamed = 1;
    for (int candidate = 2; candidate <= candidateCount; ++candidate)
        if (results[candidate].passes > results[blamed].passes) blamed = candidate;
    // No candidate passed in full, so the blamed one has a failing flag. An untried candidate has
    // 0 passes and cannot win, since only a strictly higher count replaces candidate 1.
    const int16_t flag = results[blamed].firstFailingFlag;
    // Turns the flag back into a channel and direction: flags 5 and 6 both give channel 3, and the
    // even one means transmit.
    return {2, CheckFailure::NoCommonReference, 0, static_cast<int16_t>((flag + 1) / 2),
            flag % 2 == 0};
}

}  // namespace radio
