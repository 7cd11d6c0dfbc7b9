#pragma once
// The Data menu's Clear: empties all eight channels after a confirmation.

namespace app {

struct App;
// Asks whether to erase all channels; on "OK" resets them (channel 1 becomes
// current) under a progress notice. Band and common data stay. Returns
// whether it was carried out.
bool clearAllChannelsCommand(App& app);

}  // namespace app
