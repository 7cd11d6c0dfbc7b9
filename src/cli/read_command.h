#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin read --port DEVICE -o FILE.DAT`: waits for the radio on DEVICE (a
// serial device path, or "sim") to send its memory and saves what it holds as
// a data file. argv[0] is the subcommand's name. Returns 0 when the file was
// written, 1 on failure (no radio, a broken transmission, a file that cannot
// be written), 2 on wrong usage.
int readCommand(int argc, char** argv);

// What readCommand takes, and its usage.
const CommandSyntax& readSyntax();

}  // namespace cli
