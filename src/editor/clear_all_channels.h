#pragma once
// The Data menu's Clear: empties all eight channels after a confirmation.

namespace core {
struct App;
}

namespace editor {

// Asks whether to erase all channels; on "OK" resets them (channel 1 becomes
// current) under a progress notice. Band and common data stay. Returns
// whether it was carried out.
bool clearAllChannelsCommand(core::App& app);

}  // namespace editor
