#pragma once
// The channel numbers typed into the three-digit fields of the go-to and copy
// dialogs, and the focus and key handling that both dialogs share.

#include <functional>
#include <optional>
#include <string_view>

namespace ui {
class Toolkit;
}

namespace app {

// The channel that the text names, by radio::channelNumberRule. A text that
// names none has its refusal shown, and then there is no channel.
std::optional<int> typedChannel(ui::Toolkit& tk, std::string_view text);

// Runs a dialog whose current window holds the digit fields 1 to fieldCount
// (1 or 2) and the command buttons 1 "OK" (the default) and 2 "Cancel". The
// focus starts in field 1. OK (by Enter while it is the default, or a click)
// calls `accept`, which ends the dialog by returning true; Cancel and Esc end
// it at once. With two fields, Up and Down in a field check its number and,
// when it names a channel, move to the other field. Returns whether `accept`
// ended the dialog.
bool runChannelNumberDialog(ui::Toolkit& tk, int fieldCount, const std::function<bool()>& accept);

}  // namespace app
