#pragma once
// The full-screen program: start-up, the screen of each display mode, the
// main loop that hands every menu choice to its command, and the
// confirmation before the program ends.

#include <cstdint>

namespace app {

struct App;

// Runs the program on app (app.menubar must be set) until the user confirms
// Exit, and leaves the screen cleared in bright white on black.
void runApplication(App& app);

// Start-up up to and including the start-up box: ports, data defaults, the
// toolkit, the remembered display mode, the screen and the box where the
// mode can be switched (and is then remembered in display.cfg).
void startUp(App& app);

// Builds the screen for a display value: -1 colour, 0 monochrome. Any other
// non-zero value (a hand-edited display.cfg) gives the colour desktop with
// the monochrome menu colours. A console without colours gets the monochrome
// screen for every value, the value still being the display setting.
void buildScreen(App& app, int16_t displayValue);

// The main loop until Exit is chosen and confirmed; then the screen is
// cleared in bright white on black.
void runUntilExit(App& app);

// The command of one menu choice (title, item). Sets exitRequested for Exit.
void dispatchMenuChoice(App& app, int title, int item, bool& exitRequested);

// The Freq.Band marks from the band in the radio data.
void setBandMarks(App& app);

// The Program and Read prompts start here: true when a COM port is chosen;
// otherwise tells the user "COM port is unavailable" and gives false.
bool comPortReady(App& app);

}  // namespace app
