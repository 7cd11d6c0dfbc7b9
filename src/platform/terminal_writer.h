#pragma once
// The bytes that bring a terminal from showing one screen image to showing
// another: only the cells that changed, each run reached by the shortest
// cursor move and given only the colour changes it needs (a long run of
// blanks erased where the terminal erases in colour), then the text cursor.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

// What the terminal can show.
struct TerminalStyle {
    bool utf8 = true;  // otherwise code page 437 is shown with ASCII stand-ins
    // Without colours, bold stands for a bright foreground and reverse video
    // for a background that is not black.
    bool colours = true;
    bool eightColours = false;     // bold stands for a bright foreground; backgrounds are dark
    bool cursorShape = true;       // the terminal takes the cursor shape sequence
    bool eraseCharacters = false;  // ECH erases cells in the background colour set
};

// Where the writer left the terminal's cursor and which colours it writes
// with, carried from one update to the next; 0 and -1 stand for unknown.
struct TerminalState {
    int row = 0;
    int column = 0;
    int foreground = -1;
    int background = -1;
};

// The sequence that makes `text` the window title, each control character in
// it shown as a blank.
std::string titleSequence(std::string_view text);

// The colour sequence of an attribute (background * 16 + foreground), both
// colours set.
std::string colourSequence(uint8_t attribute, bool eightColours);

// The update from `shown` to `wanted` on a terminal in `terminal`, which is
// brought up to date. With no `shown` (after a resize, on resume) the whole
// screen is drawn and every mode of the cursor set, whatever `terminal` says.
std::string screenUpdate(const ScreenImage* shown, const ScreenImage& wanted,
                         const TerminalStyle& style, TerminalState& terminal);

}  // namespace platform
