#pragma once
// The full-screen program in the terminal it is started from, working in the
// current directory.

#include "app/app.h"

namespace cli {

// Runs the program with `settings`. Exit status 0 after the user confirmed
// Exit, 1 without a terminal that can show the screen.
int fullScreenCommand(const app::Settings& settings);

}  // namespace cli
