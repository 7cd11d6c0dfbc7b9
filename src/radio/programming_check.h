#pragma once
// The check that comes before programming: at least one programmed channel,
// every frequency inside the band, and one common channel step (the reference
// frequency, in kHz) of which every programmed frequency is a whole multiple.
// Pure functions of the data set; check_message.h says what a failure tells
// the user.

#include <cstdint>

#include "radio/radio_data.h"

namespace radio {

// Candidate steps by number: 1 = 6.25, 2 = 5.0, 3 = 2.5 kHz.
constexpr int candidateCount = 3;
double candidateStep(int candidate);

// Sixteen pass flags: flag 2n-1 is channel n's receive frequency, flag 2n its
// transmit frequency.
struct CandidateResult {
    int16_t passes = 0;             // 0 to 16
    int16_t firstFailingFlag = 0;   // 1 to 16, 0 when every flag passes
    double referenceFrequency = 0;  // the candidate's step when all 16 pass, else 0
};

CandidateResult testReferenceCandidate(const RadioData& data, int candidate);

enum class CheckFailure {
    None,
    NoProgrammedChannel,    // "At least one channel must be programmed"
    NoCommonReference,      // "Common Reference Frequency could not be found"
    RxFrequencyOutOfRange,  // the editor's RX range message
    TxFrequencyOutOfRange,  // the editor's TX range message
};

struct CheckResult {
    int16_t code = 0;  // 0 can be programmed, 1 no programmed channel, 2 a channel at fault
    CheckFailure failure = CheckFailure::None;
    double referenceFrequency = 0;  // kHz, 0 unless code is 0
    int16_t channel = 0;            // channel to correct (1 on code 1), 0 on code 0
    bool txAtFault = false;         // the channel's TX frequency is the one at fault, not its RX
};

CheckResult checkProgrammingData(const RadioData& data);

}  // namespace radio
