#pragma once

namespace cli {

// The program's entry: the full-screen program without a subcommand, the
// batch subcommands otherwise. Returns the exit status.
int run(int argc, char** argv);

}  // namespace cli
