#pragma once
// The radio's side of the link, simulated: it takes up a Program stream at any
// block boundary and stores the image once it has all 16 blocks in a row, and
// in its send mode it sends its memory in the wire form, beginning with block
// 1. Pure: the caller feeds it bytes and paces what it sends.

#include <cstdint>
#include <vector>

#include "radio/radio_image.h"

namespace radiolink {

// How the radio behaves in its send mode; all but Normal are for trying a
// misbehaving radio.
enum class SendBehaviour {
    Normal,              // its memory in the wire form
    StallAfterStart,     // the start sequence 0x10 0x20 0x30, then nothing
    GarbageBeforeStart,  // bytes that are no start (some nearly are), then Normal
    Silent,              // nothing
};

// The memory of a radio that was never programmed: the image of the start-up
// data set, without channels.
radio::RadioImage blankRadioMemory();

class SimulatedRadio {
  public:
    enum class Event {
        None,           // the byte was taken, or skipped while looking for a block
        BlockReceived,  // a whole block with the right tags and address; see lastBlock()
        BlockBroken,    // a block in progress had a wrong byte and was dropped
        ImageStored,    // 16 blocks in a row were received and are now the memory
    };

    explicit SimulatedRadio(const radio::RadioImage& memory) : memory_(memory) {}

    // Takes the next byte of a Program stream.
    Event receive(uint8_t byte);
    // The line was quiet for a while: what was gathered so far belongs to a
    // stream that ended, and the next block begins a new run.
    void lineQuiet();

    int lastBlock() const { return lastBlock_; }  // 1 to 16
    const radio::RadioImage& memory() const { return memory_; }

    // What the radio sends in its send mode.
    std::vector<uint8_t> sendStream(SendBehaviour behaviour) const;

  private:
    Event breakBlock(uint8_t byte);

    radio::RadioImage memory_;
    radio::RadioImage gathered_{};
    int position_ = 0;   // serial byte of the current block, 0 while looking for one
    int block_ = 0;      // 0-based block being received
    int run_ = 0;        // blocks received in a row, ending with lastBlock_
    int lastBlock_ = 0;  // 1-based, 0 before the first
    uint8_t highNibble_ = 0;
};

}  // namespace radiolink
