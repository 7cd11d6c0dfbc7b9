#pragma once
// The settings of a Windows serial port for the radio: its device control
// block and the time-outs of its reads and writes.

#include <windows.h>

#include "platform/clock.h"

namespace platform {

// The radio's line: 9600 baud, 8 data bits, even parity, 2 stop bits,
// binary, DTR on and RTS off, no flow control of either kind, no byte
// dropped or replaced, no read aborted on a line error. The rest is the
// port's own block `current` (SetCommState refuses a block whose XON and
// XOFF characters are the same, even with XON/XOFF off).
DCB radioLineSettings(DCB current);

// Under these time-outs a read of one byte returns as soon as a byte is
// there, else once `wait` has passed (rounded up to whole milliseconds, so
// never before), or at once when there is no wait left; a write of one byte
// gives up after writeStallLimit.
COMMTIMEOUTS byteReadTimeouts(Nanoseconds wait);

}  // namespace platform
