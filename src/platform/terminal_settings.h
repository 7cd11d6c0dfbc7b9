#pragma once
// How the terminal is driven: from the environment, ZORVIN_ESC_DELAY (the
// milliseconds after which an Esc with nothing behind it is the Esc key,
// default 25) and the locale (LC_ALL, LC_CTYPE, LANG: whether the terminal
// shows UTF-8); from the terminal's terminfo entry (see
// terminal_capabilities.h), what it can show and the modes it takes. The
// defaults are those of an xterm.

#include <chrono>
#include <functional>
#include <string>

#include "platform/terminal_writer.h"

namespace platform {

enum class MouseReports { None, X10, Sgr };

// The modes that the console switches on for its session, and off again.
struct TerminalModes {
    std::string enterAlternateScreen = "\x1b[?1049h";  // both empty: there is none
    std::string leaveAlternateScreen = "\x1b[?1049l";
    MouseReports mouse = MouseReports::Sgr;  // presses, releases and drags
    bool bracketedPaste = true;
};

struct TerminalSettings {
    std::chrono::milliseconds escDelay{25};
    TerminalStyle style;
    TerminalModes modes;
    // The terminal takes a window title (OSC 2) and keeps the titles it is
    // asked to save (xterm's window operations 22 and 23): the emulators of
    // the X terminal's family and the multiplexers, known by TERM, since
    // terminfo has no entry for the title stack.
    bool title = false;
};

// The settings of the environment. `variable` reads an environment variable
// (nullptr when it is not set).
TerminalSettings terminalSettings(const std::function<const char*(const char*)>& variable);

}  // namespace platform
