#include "link/wriread.h"

#include <span>

#include "link/radio_image.h"
#include "link/wire_form.h"

namespace radiolink {

ProgramOutcome programRadio(const core::RadioData& data, SerialLine& line,
                            const TransferHooks& hooks) {
    const WireStream wire = encodeImageForWire(buildRadioImage(data));
    for (int pass = 1; pass <= programPasses; ++pass) {
        for (int block = 1; block <= wireBlockCount; ++block) {
            const auto bytes = std::span(wire).subspan((block - 1) * wireBlockSize, wireBlockSize);
            for (uint8_t b : bytes) {
                if (!serialSendByte(line, b)) return ProgramOutcome::DeviceFailed;
            }
            if (hooks.progress) hooks.progress(pass, block);
            if (hooks.escPressed && hooks.escPressed()) return ProgramOutcome::Aborted;
        }
    }
    return ProgramOutcome::Sent;
}

ReadOutcome readRadio(core::RadioData& data, core::SessionState& session, SerialLine& line,
                      const TransferHooks& hooks) {
    // The first three entries are the start of block 1 that the wait matched;
    // entries after 256 are never received and stay 0.
    WireStream received{};
    received[0] = 0x10;
    received[1] = 0x20;
    received[2] = 0x30;
    if (!serialWaitForStart(line)) {
        serialEndRead(line);
        return ReadOutcome::CommunicationFailed;
    }
    for (int i = 3; i < readStreamLength; ++i) {
        const std::optional<uint8_t> b = serialReceiveByte(line);
        if (!b) {
            // A radio that stops sending: rather than filling the rest with
            // zeros and replacing the data with them, the Read fails.
            serialEndRead(line);
            return ReadOutcome::CommunicationFailed;
        }
        received[i] = *b;
        if (hooks.progress) hooks.progress(i + 1, readStreamLength);
    }
    serialEndRead(line);
    applyRadioImage(data, session, decodeWireBlocks(received));
    session.currentChannel = 1;
    return ReadOutcome::Received;
}

}  // namespace radiolink
