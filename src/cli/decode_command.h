#pragma once

namespace cli {

// zorvin decode WIRE.BIN -o OUT.DAT, zorvin decode --image IMAGE.BIN -o OUT.DAT:
// the data file of a wire stream (a short file is a stream whose tail is
// missing) or of a 256-byte radio image, applied to the start-up data set.
// argv[0] is the subcommand's name; returns the exit status:
// 0 done, 1 failure, 2 wrong usage.
int decodeCommand(int argc, char** argv);

}  // namespace cli
