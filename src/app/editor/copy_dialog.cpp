/*
 * Shows a two-field dialog and writes one channel record over another in the radio data. The
 * accept callback reads both numbers, then either copies a stored record directly or first checks
 * the caller's working copy. Returning false from it keeps the dialog open; returning true ends
 * it, with the outcome held in the captured result.
 */
#include "app/editor/copy_dialog.h"

#include <optional>

#include "app/app.h"
#include "app/editor/channel_number.h"
#include "app/editor/field_check.h"
#include "radio/channel_rules.h"
#include "ui/toolkit.h"

namespace app {

int copyChannelDialog(App& app, const radio::WorkingCopy& open, int& failedField) {
    ui::Toolkit& tk = app.tk;
    const int handle = tk.free_window_handle();
    tk.window_create_dialog(handle, 8, 18, 15, 58);
    tk.window_draw_rule(7);
    tk.window_set_cursor(2, 4);
    tk.window_write_text(2, "Copy from CHANNEL  [1..8]");
    tk.window_set_cursor(5, 4);
    tk.window_write_text(2, "     to   CHANNEL  [1..8]");
    tk.window_draw_box(1, 34, 3, 38);
    tk.window_draw_box(4, 34, 6, 38);
    tk.field_create(1, " ", 2, 35, 0, 0, 3, 3);
    tk.field_create(2, " ", 5, 35, 0, 0, 3, 3);
    tk.button_create(1, ui::ButtonState::Default, "OK", 8, 10, 8, 10, ui::ButtonKind::Command);
    tk.button_create(2, ui::ButtonState::Normal, "Cancel", 8, 21, 8, 21, ui::ButtonKind::Command);

    int result = 0;
    runChannelNumberDialog(tk, 2, [&] {
        std::optional<int> source = typedChannel(tk, tk.field_text(1));
        if (!source) return false;
        std::optional<int> target = typedChannel(tk, tk.field_text(2));
        if (!target) return false;
        const int current = app.session.currentChannel;
        // With channel 1 current, 2 to 1 gives result 1 because the shown channel changed, while 2
        // to 5 gives 0.
        if (*source != current) {
            app.radio.channel(*target) = app.radio.channel(*source);
            result = *target == current ? 1 : 0;
            return true;
        }
        // The open channel goes out only when it keeps the rules; this order
        // reports the frequencies before the tones.
        for (int field :
             {radio::Field::RxFrequency, radio::Field::TxFrequency, radio::Field::RxToneType,
              radio::Field::TxToneType, radio::Field::TxTimeOut, radio::Field::TxInhibit}) {
            // The first broken rule ends the dialog without a copy, so the caller can move to the
            // field at fault.
            if (validateField(app.tk, app.radio, field, open)) {
                failedField = field;
                result = 2;
                return true;
            }
        }
        // Result stays 0 on this path, whichever target was named.
        app.radio.channel(*target) = radio::storedRecord(open);
        return true;
    });
    tk.window_destroy(handle);
    return result;
}

void copyCommand(App& app) {
    const radio::WorkingCopy open =
        radio::workingCopyOf(app.radio.channel(app.session.currentChannel));
    // The out parameter is required, but no editor field can be made current here, so its value
    // goes unread.
    int failedField = 0;
    copyChannelDialog(app, open, failedField);
}

}  // namespace app
