/*
 * Asks for one channel number in a small dialog and hands it back through the caller's variable,
 * with the return value telling whether OK or a cancel ended it.
 */
#include "app/editor/goto_dialog.h"

#include <optional>

#include "app/editor/channel_number.h"
#include "ui/toolkit.h"

namespace app {

int goToChannelDialog(ui::Toolkit& tk, int16_t& currentChannel) {
    const int handle = tk.free_window_handle();
    tk.window_create_dialog(handle, 8, 22, 12, 58);
    tk.window_draw_rule(4);
    tk.window_set_cursor(2, 4);
    tk.window_write_text(2, "Go to channel [1..8]");
    tk.window_draw_box(1, 30, 3, 34);
    tk.field_create(1, "   ", 2, 31, 0, 0, 3, 3);
    tk.button_create(1, ui::ButtonState::Default, "OK", 5, 10, 5, 10, ui::ButtonKind::Command);
    tk.button_create(2, ui::ButtonState::Normal, "Cancel", 5, 21, 5, 21, ui::ButtonKind::Command);

    const bool chosen = runChannelNumberDialog(tk, 1, [&] {
        std::optional<int> channel = typedChannel(tk, tk.field_text(1));
        // The variable is written only for a valid number, so it keeps its old value on a cancel;
        // an invalid entry returns false and leaves the dialog open.
        if (channel) currentChannel = static_cast<int16_t>(*channel);
        return channel.has_value();
    });
    tk.window_destroy(handle);
    return chosen ? 1 : 0;
}

}  // namespace app
