#pragma once
// The dialogs of the radio-wide settings: COMMON DATA with its two switches,
// and the detail dialogs BATTERY SAVE and TIME OUT TIMER, reached from it
// through the word "EDIT" beside a switch that is on. Each works on scratch
// copies and writes them to the common data only on OK; each ends with its
// window destroyed.

namespace app {

struct App;

// The switches batterySave and timeOutTimer.
void commonDataDialog(App& app);
// The battery saver's ON, OFF and RESUME times, stepped with "+" and "-".
void batterySaveDialog(App& app);
// The TX time-out and TX inhibit times, stepped with "+" and "-".
void timeOutTimerDialog(App& app);

}  // namespace app
