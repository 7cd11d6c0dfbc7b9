#pragma once
// The editor's Clear: empties the current channel after a confirmation.

namespace app {

struct App;
// Asks whether to erase the current channel; on "OK" resets it. Returns
// whether it was carried out (the caller then shows the channel again).
bool clearChannelCommand(App& app);

}  // namespace app
