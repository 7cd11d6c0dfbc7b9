/*
 * Asks first, then resets the channels between opening and closing a progress notice.
 */
#include "editor/clear_all_channels.h"

#include "core/app.h"
#include "core/progress.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace editor {

bool clearAllChannelsCommand(core::App& app) {
    // Any answer other than 1 returns before the notice opens, leaving radio and session
    // untouched.
    if (ui::notice_box(app.tk, 4, "Do you really want to erase data of all channels ?|", 8, 13, 11,
                       67, "OK", "Cancel", "") != 1) {
        return false;
    }
    core::openProgressNotice(app, "....Erasing data....", "Please Wait", "");
    core::resetAllChannels(app.radio, app.session);
    core::closeProgressNotice(app);
    return true;
}

}  // namespace editor
