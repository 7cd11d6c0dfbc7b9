/*
 * Empties the current channel after a confirmation and leaves it selected.
 */
#include "app/editor/clear_channel.h"

#include <string>

#include "app/app.h"
#include "ui/notice.h"

namespace app {

bool clearChannelCommand(App& app) {
    // Read once, so the question names the same channel that is reset.
    const int channel = app.session.currentChannel;
    const std::string message =
        "Do you really want to erase data of CHANNEL " + std::to_string(channel) + " ?|";
    if (ui::notice_box(app.tk, 4, message, 8, 15, 11, 65, "OK", "Cancel", "") != 1) return false;
    radio::resetChannel(app.radio, channel);
    return true;
}

}  // namespace app
