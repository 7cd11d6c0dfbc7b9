#pragma once
// Reading the radio for the subcommands that do (read, verify): the port set
// up, the wait for the radio's stream with the progress on standard error,
// and the failure told in the subcommand's words.

#include <string>

#include "cli/arguments.h"
#include "radio/radio_data.h"

namespace cli {

// Reads the radio on `device` (a serial device, or "sim") into `data`, which
// starts from the start-up data set, tracing the traffic where `args` asks
// for it (--trace FILE). Returns 0 when read; otherwise prints the reason,
// naming the device, and returns the exit status (2 for a trace refused as
// wrong usage, see startTrace, 1 for any other failure).
int readRadioOnPort(const CommandSyntax& syntax, const ParsedArguments& args,
                    const std::string& device, radio::RadioData& data);

}  // namespace cli
