/*
 * Resets the channels only after a confirmation, with the progress notice open around the reset.
 */
#include "app/editor/clear_all_channels.h"

#include "app/app.h"
#include "app/progress.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace app {

bool clearAllChannelsCommand(App& app) {
    // Esc or Cancel gives a result other than 1, and nothing has been changed yet.
    if (ui::notice_box(app.tk, 4, "Do you really want to erase data of all channels ?|", 8, 13, 11,
                       67, "OK", "Cancel", "") != 1) {
        return false;
    }
    openProgressNotice(app.tk, app.progressNotice, "....Erasing data....", "Please Wait", "");
    radio::resetAllChannels(app.radio, app.session);
    closeProgressNotice(app.tk, app.progressNotice);
    return true;
}

}  // namespace app
