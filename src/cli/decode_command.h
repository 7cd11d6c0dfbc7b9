#pragma once

#include "cli/arguments.h"

namespace cli {

// zorvin decode WIRE.BIN -o OUT.DAT [--lenient], zorvin decode --image
// IMAGE.BIN -o OUT.DAT: the data file of a wire stream or of a 256-byte radio
// image, applied to the start-up data set. A wire stream must be 560 bytes,
// each with the tag or address of its place, unless --lenient takes it as it
// is (a missing tail reads as zeros). argv[0] is the subcommand's name;
// returns the exit status: 0 done, 1 failure, 2 wrong usage.
int decodeCommand(int argc, char** argv);

// What decodeCommand takes, and its usage.
const CommandSyntax& decodeSyntax();

}  // namespace cli
