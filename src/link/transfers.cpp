#include "link/transfers.h"

#include <span>

#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace radiolink {

ProgramOutcome programRadio(const radio::RadioData& data, SerialLine& line,
                            const TransferHooks& hooks) {
    const radio::WireStream wire = radio::encodeImageForWire(radio::buildRadioImage(data));
    for (int pass = 1; pass <= programPasses; ++pass) {
        for (int block = 1; block <= radio::wireBlockCount; ++block) {
            const auto bytes =
                std::span(wire).subspan((block - 1) * radio::wireBlockSize, radio::wireBlockSize);
            for (uint8_t b : bytes) {
                if (!serialSendByte(line, b)) return ProgramOutcome::DeviceFailed;
            }
            if (hooks.progress) hooks.progress(pass, block);
            if (hooks.escPressed && hooks.escPressed()) return ProgramOutcome::Aborted;
        }
    }
    return ProgramOutcome::Sent;
}

ReadOutcome readRadio(radio::RadioData& data, radio::SessionState& session, SerialLine& line,
                      const TransferHooks& hooks) {
    // The first three entries are the start of block 1 that the wait matched;
    // entries after 256 are never received and stay 0.
    radio::WireStream received{};
    received[0] = 0x10;
    received[1] = 0x20;
    received[2] = 0x30;
    if (!serialWaitForStart(line)) {
        serialEndRead(line);
        return ReadOutcome::CommunicationFailed;
    }
    for (int i = 3; i < readStreamLength; ++i) {
        const std::optional<uint8_t> b = serialReceiveByte(line);
        // A radio that stops sending, or a byte with the wrong tag or address
        // (line noise, a lost byte that shifts the rest): rather than
        // replacing the data with what did not come or came garbled, the
        // Read fails.
        if (!b || !radio::wireByteFits(i, *b)) {
            serialEndRead(line);
            return ReadOutcome::CommunicationFailed;
        }
        received[i] = *b;
        if (hooks.progress) hooks.progress(i + 1, readStreamLength);
    }
    serialEndRead(line);
    radio::applyRadioImage(data, session, radio::decodeWireBlocks(received));
    session.currentChannel = 1;
    return ReadOutcome::Received;
}

}  // namespace radiolink
