#pragma once
// The dialog in which the user names the channel the editor shows next.

namespace app {

struct App;
// Asks for a channel number 1 to 8. Returns 1 when one was chosen (it is then
// the current channel), 0 when the dialog was left without a choice.
int goToChannelDialog(App& app);

}  // namespace app
