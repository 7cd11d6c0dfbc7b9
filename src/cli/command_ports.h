#pragma once
// The serial line of the transfer subcommands: the system's ports and the
// simulated radio ("sim"), paced on the monotonic clock.

#include "link/serial.h"
#include "link/simulated_port.h"
#include "link/simulated_radio.h"
#include "platform/clock.h"
#include "platform/termios_serial.h"

namespace cli {

struct CommandPorts {
    platform::MonotonicClock clock;
    platform::TermiosSerialPorts system{clock, platform::systemLockDirectory};
    radiolink::PortsWithSimulatedRadio ports{system, clock, radiolink::blankRadioMemory()};
    radiolink::SerialLine line{clock};
};

}  // namespace cli
