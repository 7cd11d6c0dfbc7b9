#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin import LIST.csv -o OUT.DAT [--base FILE.DAT] [--band uhf|vhf]`:
// makes a data file of a channel list (radio/channel_list.h). argv[0] is the
// subcommand's name. Returns 0 on success, 1 when the list is refused or a
// file fails (every refusal on standard error with its line and column,
// nothing written), 2 on wrong usage.
int importCommand(int argc, char** argv);

// What importCommand takes, and its usage.
const CommandSyntax& importSyntax();

}  // namespace cli
