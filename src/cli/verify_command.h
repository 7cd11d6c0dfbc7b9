#pragma once

#include "cli/arguments.h"

namespace cli {

// `zorvin verify FILE.DAT --port DEVICE`: reads the radio as `zorvin read`
// does and prints, as `zorvin diff` does, how what it holds differs from what
// FILE.DAT programs, as a Read brings that back. argv[0] is the subcommand's
// name. Returns 0 when the radio holds the file's data, 1 when it holds
// other data or something failed (the reason on standard error), 2 on wrong
// usage.
int verifyCommand(int argc, char** argv);

// What verifyCommand takes, and its usage.
const CommandSyntax& verifySyntax();

}  // namespace cli
