#pragma once
// The two transfers between the program and the radio, without their dialogs:
// Program streams the image of the data set to the radio over and over; Read
// waits for the radio's start and takes its image into the data set. The
// dialogs and the command line share them and add the notices and messages.

#include <functional>

#include "link/serial.h"
#include "radio/radio_data.h"

namespace radiolink {

constexpr int programPasses = 100;
// Read takes the wire stream up to here: entries 1 to 256 carry every image
// byte that is applied.
constexpr int readStreamLength = 256;

struct TransferHooks {
    // Program: after each block, the pass (1 to 100) and block (1 to 16)
    // just sent. Read: after each byte received, the entries received so far
    // and readStreamLength.
    std::function<void(int done, int total)> progress;
    // Whether Esc is waiting: one look at the keyboard that never waits, and
    // any other key waiting is dropped. Program only.
    std::function<bool()> escPressed;
};

enum class ProgramOutcome {
    Sent,          // all passes went out; only the radio's LED tells whether it took them
    Aborted,       // Esc: the block in progress was completed, nothing more sent
    DeviceFailed,  // the serial device failed while sending (line.failure says why)
};

// Sends the image of data, 100 times the 16 blocks of its wire form, looking
// for Esc after each block. Requires the programming data check to have just
// succeeded (it reads referenceFrequency) and the line to be set up.
ProgramOutcome programRadio(const radio::RadioData& data, SerialLine& line,
                            const TransferHooks& hooks);

enum class ReadOutcome {
    Received,  // data now holds what the radio sent
    // No start, a byte that did not come or does not fit its place in the
    // stream, or a failing device; data unchanged.
    CommunicationFailed,
};

// Waits for the radio's start, receives the stream up to entry 256 and
// applies the image it carries to data; the first channel becomes current.
// What arrives before the start is skipped; after it, every byte must carry
// the tag or address of its place. A receive time-out or a wrong byte ends
// the Read as a failure and leaves data as it was.
ReadOutcome readRadio(radio::RadioData& data, radio::SessionState& session, SerialLine& line,
                      const TransferHooks& hooks);

}  // namespace radiolink
