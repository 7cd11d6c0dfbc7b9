#pragma once
// What gives the user's console back when the program ends in a way that
// destroys no console object: the user's screen buffer made active again,
// the console's input mode and title as they were. Only one console can be
// taken over at a time, since the handlers are the process's.
//
// Ctrl-Break, closing the window, logging off and shutting down (the console
// control events) and a crash (an unhandled exception, abort) restore the
// console, then take the course they had before: normally the program ends.
// A Ctrl-C event is ignored: with processed input off the console reports
// Ctrl-C as a key, and the program is left only through its own Exit.

#include <windows.h>

#include <string>

namespace platform {

struct UserConsole {
    HANDLE input;
    DWORD inputMode;
    HANDLE screenBuffer;  // the user's, active when the program started
    std::wstring title;
};

// Installs the handlers, with what they restore. False when a console is
// already installed.
bool installConsoleRestore(const UserConsole& user);

// Puts the previous handlers back.
void removeConsoleRestore();

// Shows `title` as the console's title; "" gives back the user's. Nothing
// once the console was given back.
void showProgramTitle(const std::wstring& title);

// Gives the user's console back, once; whatever the program does to its own
// screen buffer after that stays out of sight. Safe from any thread.
void restoreConsole();

}  // namespace platform
