#pragma once
// The settings of the full-screen program: the devices behind COM1 and COM2
// and the printer, from the environment and then the command line.

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "cli/arguments.h"

namespace cli {

using Environment = std::function<const char*(const char* name)>;

// The options that set them, each taking a value: --com1 DEVICE,
// --com2 DEVICE and --printer DESTINATION.
const std::vector<std::string>& settingOptions();

// The value of each option given, else of its environment variable
// (ZORVIN_COM1, ZORVIN_COM2, ZORVIN_PRINTER; an empty one counts as unset),
// else the default.
app::Settings settingsOf(const ParsedArguments& options, const Environment& environment);

}  // namespace cli
