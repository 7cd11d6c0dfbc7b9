#pragma once
// What a signal handler needs to give the terminal back: the terminal, its
// original modes and the prepared bytes that turn the session's modes off.
// Only one terminal session can exist at a time, since signals are the
// process's.
//
// Termination signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE) and crash
// signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restore the terminal and
// then take the course they had before (normally the default: the program
// ends). While a file is being written, SIGTERM, SIGHUP, SIGINT and SIGQUIT
// first remove its temporary file (see pending_temporary_files.h). SIGTSTP
// restores the terminal and stops the program. SIGCONT and SIGWINCH write a
// byte to the wake-up pipe ('c' and 'w'), whose reading end the session polls
// together with the terminal. Signals that were ignored when the session
// started stay ignored.

#include <termios.h>

#include <string_view>

namespace platform {

// Installs the handlers. Returns the wake-up pipe's reading end, or -1 when a
// session is already installed or no pipe could be made.
int installTerminalSignals(int terminal, const termios& original, std::string_view leave);

// Puts the previous handlers back and closes the pipe.
void removeTerminalSignals();

// Replaces the bytes that turn the session's modes off.
void setTerminalLeaveBytes(std::string_view leave);

// The session's modes are about to be switched on.
void markTerminalEntered();
bool terminalEntered();

// Writes the leave bytes and sets the original modes, once per entering.
// Async-signal-safe.
void restoreTerminal();

// Whether the program may stop itself (SIGTSTP was not ignored).
bool terminalSuspendAllowed();

}  // namespace platform
