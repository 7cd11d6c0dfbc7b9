#pragma once
// The Transfer menu's Program and Read, from the choice of a COM port on: the
// data check, the set-up of the port, the prompt and the transfer.

namespace app {

struct App;

// Checks the data (a failed check opens the channel editor on the channel at
// fault), sets up the chosen COM port, asks the user to switch the radio on
// and, on "OK", programs it. Requires a COM port to be chosen.
void programSequence(App& app);

// Sets up the chosen COM port, tells the user how to make the radio send and,
// on "OK", reads it; after a Read the Freq.Band marks follow the band read.
// Requires a COM port to be chosen.
void readSequence(App& app);

}  // namespace app
