#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin report FILE.DAT [--name NAME] [-o OUT]`: writes the lines of the
// printed report of a data file, each ended by a line feed, to OUT or ("-" or
// no -o) to standard output. argv[0] is the subcommand's name. Returns 0 on
// success, 1 on failure (message on standard error), 2 on wrong usage.
int reportCommand(int argc, char** argv);

// What reportCommand takes, and its usage.
const CommandSyntax& reportSyntax();

}  // namespace cli
