#pragma once
// The bytes that bring a terminal from showing one screen image to showing
// another: only the runs of cells that changed, each as a cursor move, the
// colour changes it needs and its text, then the text cursor.

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace platform {

// What the terminal can show.
struct TerminalStyle {
    bool utf8 = true;           // otherwise code page 437 is shown with ASCII stand-ins
    bool eightColours = false;  // bold stands for a bright foreground; backgrounds are dark
    bool cursorShape = true;    // the terminal takes the cursor shape sequence
};

// The colour sequence of an attribute (background * 16 + foreground), both
// colours always set.
std::string colourSequence(uint8_t attribute, bool eightColours);

// The update from `shown` to `wanted`; with no `shown` (after a resize, on
// resume) the whole screen is drawn and every mode of the cursor set.
std::string screenUpdate(const ScreenImage* shown, const ScreenImage& wanted,
                         const TerminalStyle& style);

}  // namespace platform
