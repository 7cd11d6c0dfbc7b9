#pragma once
// The CHANNEL DATA window, in which the user views and edits the eight
// channels one at a time.

namespace app {

struct App;
// Shows the current channel and lets the user edit and page through the
// channels until OK, Cancel or Esc. The displayed channel is stored back on
// OK and on every change of channel, once it keeps the channel rules; Cancel
// and Esc drop only the edits of the channel on screen. Leaves the current
// channel at the one last displayed.
void channelEditor(App& app);

}  // namespace app
