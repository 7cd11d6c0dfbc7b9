#pragma once
// How the terminal is driven, from the environment: ZORVIN_ESC_DELAY (the
// milliseconds after which an Esc with nothing behind it is the Esc key,
// default 25), the locale (LC_ALL, LC_CTYPE, LANG: whether the terminal shows
// UTF-8) and TERM (8-colour terminals; the Linux console, which has no cursor
// shape sequence; the terminals with a window title).

#include <chrono>
#include <functional>

#include "platform/terminal_writer.h"

namespace platform {

struct TerminalSettings {
    std::chrono::milliseconds escDelay{25};
    TerminalStyle style;
    // The terminal takes a window title (OSC 2) and keeps the titles it is
    // asked to save (xterm's window operations 22 and 23): the emulators of
    // the X terminal's family and the multiplexers, known by TERM.
    bool title = false;
};

// `variable` reads an environment variable (nullptr when it is not set).
TerminalSettings terminalSettings(const std::function<const char*(const char*)>& variable);

}  // namespace platform
