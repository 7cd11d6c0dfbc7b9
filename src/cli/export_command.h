#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin export FILE.DAT [-o OUT.csv]`: writes the channels of a data file as
// a channel list (radio/channel_list.h) to OUT.csv or ("-" or no -o) to
// standard output. argv[0] is the subcommand's name. Returns 0 on success, 1
// when the list cannot say the data exactly or a file fails (every reason on
// standard error, nothing written), 2 on wrong usage.
int exportCommand(int argc, char** argv);

// What exportCommand takes, and its usage.
const CommandSyntax& exportSyntax();

}  // namespace cli
