#pragma once
// What the terminal can do, from the entry of its type in the terminfo
// database (see terminfo_entry.h), rather than guessed from the type's name.

#include <string_view>

#include "platform/status.h"
#include "platform/terminal_settings.h"

namespace platform {

// Sets in `settings` what the entry of terminal type `type` tells:
// - the colours (colors): sixteen from 16 on; eight, with bold for the bright
//   ones, from 8; fewer, none;
// - erasing in colour: where the terminal has ECH (ech) and erases in the
//   background colour (bce), and colours;
// - the cursor shape sequence (Ss);
// - the alternate screen (smcup and rmcup);
// - mouse reports where the entry has a mouse key (kmous), in SGR encoding
//   where its mouse key or mode (XM) is SGR's;
// - bracketed paste (BE).
// The entry is looked for where terminfoDirectories says. A failure, saying
// why, for a type that is empty or not in the database, or that cannot
// address the cursor (cup) as ANSI terminals do, which the screen is written
// with; `settings` is then as it was.
Status readTerminalCapabilities(std::string_view type, TerminalSettings& settings);

}  // namespace platform
