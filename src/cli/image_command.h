#pragma once

#include "cli/arguments.h"

namespace cli {

// zorvin image FILE.DAT [-o OUT] [--wire]: the radio image of a data file (or
// its wire stream), after the programming data check. Raw bytes to OUT ("-"
// for standard output), a hex dump on standard output without -o. argv[0] is
// the subcommand's name; returns the exit status: 0 done,
// 1 failure, 2 wrong usage, 3 no programmed channel, 4 no common reference
// frequency, 5 a frequency outside the band.
int imageCommand(int argc, char** argv);

// What imageCommand takes, and its usage.
const CommandSyntax& imageSyntax();

}  // namespace cli
