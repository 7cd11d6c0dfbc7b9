#pragma once
// The settings of the full-screen program: the devices behind COM1 and COM2
// and the printer, from the environment and then the command line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"

namespace cli {

using Environment = std::function<const char*(const char* name)>;

// ZORVIN_COM1, ZORVIN_COM2 and ZORVIN_PRINTER give the defaults; the options
// --com1 DEVICE, --com2 DEVICE and --printer DESTINATION (also as
// --option=VALUE) override them. Returns nothing and sets `error` on an
// unknown option or a missing value.
std::optional<app::Settings> parseSettings(const std::vector<std::string>& args,
                                           const Environment& environment, std::string& error);

}  // namespace cli
