#pragma once
// The remembered display mode: the file "display.cfg" in the working
// directory, one line holding -1 for colour or 0 for monochrome in number
// text ("-1 " or " 0 ", then CR LF). The file is found without regard to
// letter case, so "DISPLAY.CFG" is the same file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "radio/radio_data.h"

namespace app {

constexpr std::string_view displaySettingName = "display.cfg";

// The file's five bytes for a display flag.
std::string displaySettingText(bool colour);

// The name under which the directory holds the file: the first "*.cfg" name
// that equals "display.cfg" without regard to case; empty when there is none
// or the directory cannot be listed.
std::string displaySettingFile(platform::FileSystem& files);

// Reads the remembered mode at start-up: the integer the file starts with
// (blanks and line ends before it skipped), or 0 when the file is missing,
// unreadable or holds no whole number of 16 bits. Sets `colorDisplay` to
// whether the value is non-zero and returns the value, since only -1 selects
// the colour screen's menu colours.
int16_t readDisplaySetting(platform::FileSystem& files, radio::SessionState& session);

// Writes the file for the display flag, replacing one found under another
// letter case under its own name; a failure leaves any older file as it was.
platform::Status writeDisplaySetting(platform::FileSystem& files, bool colour);

}  // namespace app
