#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin diff A.DAT B.DAT`: prints the differences between two data files,
// one a line (radio/data_set_diff.h), on standard output. argv[0] is the
// subcommand's name. Returns 0 when they are the same, 1 when they differ,
// and 2 on wrong usage or when a file cannot be read, as diff(1) does.
int diffCommand(int argc, char** argv);

// What diffCommand takes, and its usage.
const CommandSyntax& diffSyntax();

}  // namespace cli
