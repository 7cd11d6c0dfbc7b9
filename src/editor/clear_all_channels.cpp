#include "editor/clear_all_channels.h"

#include "core/app.h"
#include "ui/notice.h"
#include "ui/progress_notice.h"
#include "ui/toolkit.h"

namespace editor {

bool clearAllChannelsCommand(core::App& app) {
    if (ui::notice_box(app.tk, 4, "Do you really want to erase data of all channels ?|", 8, 13, 11,
                       67, "OK", "Cancel", "") != 1) {
        return false;
    }
    app.progressNotice = static_cast<int16_t>(
        ui::progress_notice_open(app.tk, "....Erasing data....", "Please Wait", ""));
    core::resetAllChannels(app.radio, app.session);
    app.tk.window_destroy(app.progressNotice);
    return true;
}

}  // namespace editor
