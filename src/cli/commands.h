#pragma once

#include <vector>

#include "cli/arguments.h"

namespace cli {

// The program's entry: the full-screen program without a subcommand, the
// batch subcommands otherwise. Returns the exit status.
int run(int argc, char** argv);

// What zorvin itself takes, then what each subcommand takes.
std::vector<const CommandSyntax*> commandSyntaxes();

}  // namespace cli
