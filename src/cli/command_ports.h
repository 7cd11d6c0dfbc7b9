#pragma once
// The serial line of the transfer subcommands: the system's ports and the
// simulated radio ("sim"), paced on the monotonic clock, and traced to a file
// on request.

#include <memory>
#include <string>

#include "cli/arguments.h"
#include "link/serial.h"
#include "link/simulated_port.h"
#include "link/simulated_radio.h"
#include "link/traced_port.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/status.h"

namespace cli {

// The option of a subcommand that traces its serial traffic (see
// link/traced_port.h); a subcommand that lists it among its value options
// calls startTrace before it opens a port.
inline constexpr const char* traceOption = "--trace";

struct CommandPorts {
    platform::MonotonicClock clock;
    std::unique_ptr<platform::SerialPorts> system = platform::systemSerialPorts(clock);
    radiolink::PortsWithSimulatedRadio simulated{*system, clock, radiolink::blankRadioMemory()};
    // Where the ports are opened: the system's and "sim", traced once a
    // trace has been started.
    radiolink::TracedSerialPorts ports{simulated};
    radiolink::SerialLine line{clock};
};

// Traces every port opened through ports.ports from now on to the file at
// path, which is emptied first.
platform::Status traceTo(CommandPorts& ports, const std::string& path);

// With the trace option among args, starts the trace of its file. False,
// after printing why, when the file cannot be written; true otherwise.
bool startTrace(CommandPorts& ports, const CommandSyntax& syntax, const ParsedArguments& args);

}  // namespace cli
