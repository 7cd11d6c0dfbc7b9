#pragma once

#include "cli/arguments.h"

namespace cli {

const CommandSyntax& portsSyntax();

// `zorvin ports`: lists the serial ports of this machine on standard output
// (cli/port_list_text.h). argv[0] is the subcommand's name. Returns 0, 1 when
// standard output cannot be written, 2 on wrong usage.
int portsCommand(int argc, char** argv);

}  // namespace cli
