/*
 * Takes a Program stream apart byte by byte and turns the stored memory back into such a stream.
 * receive() walks through the 35 bytes of a block, puts the data into gathered_ and counts in run_
 * the blocks that followed each other unbroken. Only a full run of 16 copies gathered_ over
 * memory_, so memory_ never holds half an image. breakBlock() and lineQuiet() end a run, and
 * sendStream() reads memory_ alone.
 */
#include "link/simulated_radio.h"

#include "radio/wire_form.h"

namespace radiolink {
namespace {

constexpr int blockBytes = radio::imageSize / radio::wireBlockCount;  // 16

}  // namespace

radio::RadioImage blankRadioMemory() {
    radio::RadioData data;
    radio::SessionState session;
    radio::resetRadioData(data, session);
    return radio::buildRadioImage(data);
}

SimulatedRadio::Event SimulatedRadio::receive(uint8_t byte) {
    const int tag = byte >> 4;
    const int nibble = byte & 0x0F;
    switch (position_) {
        // Other bytes are skipped and leave run_ alone; a block missed this way shows up later as
        // a gap in the block numbers.
        case 0:
            // Address bits 8 to 11: always 0 in a 256-byte memory.
            if (byte == 0x10) position_ = 1;
            return Event::None;
        case 1:
            if (tag != 2) return breakBlock(byte);
            block_ = nibble;
            position_ = 2;
            return Event::None;
        case 2:
            // Address bits 0 to 3: 0, blocks start on 16-byte boundaries.
            if (byte != 0x30) return breakBlock(byte);
            position_ = 3;
            return Event::None;
        default:
            break;
    }
    const int k = position_ - 3;  // 0 to 31: high and low nibbles in turn
    if (tag != (k % 2 == 0 ? 4 : 5)) return breakBlock(byte);
    if (k % 2 == 0) {
        highNibble_ = static_cast<uint8_t>(nibble);
    } else {
        // With block_ 2, the bytes 0x4A and 0x5B at k = 6 and 7 give 0xAB at index 2 * 16 + 3 =
        // 35.
        gathered_[block_ * blockBytes + k / 2] = static_cast<uint8_t>(highNibble_ << 4 | nibble);
    }
    if (++position_ < radio::wireBlockSize) return Event::None;

    position_ = 0;
    // lastBlock_ counts from 1 and block_ from 0: after block 5 block_ must be 5, and after block
    // 16 the remainder 0 carries the run on into the next pass.
    const bool follows = run_ > 0 && block_ == lastBlock_ % radio::wireBlockCount;
    run_ = follows ? run_ + 1 : 1;
    lastBlock_ = block_ + 1;
    if (run_ < radio::wireBlockCount) return Event::BlockReceived;
    memory_ = gathered_;
    run_ = 0;
    return Event::ImageStored;
}

SimulatedRadio::Event SimulatedRadio::breakBlock(uint8_t byte) {
    position_ = 0;
    run_ = 0;
    // position_ is 0 by now, so this call cannot end up in breakBlock() again.
    receive(byte);  // the wrong byte may itself begin the next block
    return Event::BlockBroken;
}

void SimulatedRadio::lineQuiet() {
    position_ = 0;
    run_ = 0;
}

std::vector<uint8_t> SimulatedRadio::sendStream(SendBehaviour behaviour) const {
    const radio::WireStream wire = radio::encodeImageForWire(memory_);
    switch (behaviour) {
        case SendBehaviour::Normal:
            return {wire.begin(), wire.end()};
        case SendBehaviour::StallAfterStart:
            return {wire.begin(), wire.begin() + 3};
        case SendBehaviour::GarbageBeforeStart: {
            // Noise, a start without its 0x10, a start of block 2, a broken start.
            std::vector<uint8_t> out = {0x00, 0xFF, 0x7E, 0x20, 0x30, 0x10, 0x21, 0x30, 0x45,
                                        0x10, 0x20, 0x31, 0x10, 0x30, 0x55, 0x0D, 0x0A};
            out.insert(out.end(), wire.begin(), wire.end());
            return out;
        }
        case SendBehaviour::Silent:
            break;
    }
    return {};
}

}  // namespace radiolink
