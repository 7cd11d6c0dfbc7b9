#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin program FILE.DAT --port DEVICE`: checks the data file's data and
// programs the radio on DEVICE (a serial device path, or "sim"), with the
// passes on standard error. argv[0] is the subcommand's name. Returns 0 when
// everything was sent, 1 on failure, 2 on wrong usage, and 3, 4 or 5 when the
// check fails (no programmed channel, no common reference frequency, a
// frequency outside the band).
int programCommand(int argc, char** argv);

// What programCommand takes, and its usage.
const CommandSyntax& programSyntax();

}  // namespace cli
