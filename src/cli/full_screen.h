#pragma once
// The full-screen program in the terminal it is started from, working in the
// current directory.

namespace cli {

// zorvin [--com1 DEVICE] [--com2 DEVICE] [--printer DESTINATION]: argv[0]
// is the program, the rest are the options. Exit status 0 after the user
// confirmed Exit, 1 without a terminal, 2 on wrong usage.
int fullScreenCommand(int argc, char** argv);

}  // namespace cli
