#pragma once
// The dialog in which the user names the channel the editor shows next.

#include <cstdint>

namespace ui {
class Toolkit;
}

namespace app {

// Asks for a channel number 1 to 8. Returns 1 when one was chosen (it is then
// in `currentChannel`), 0 when the dialog was left without a choice.
int goToChannelDialog(ui::Toolkit& tk, int16_t& currentChannel);

}  // namespace app
