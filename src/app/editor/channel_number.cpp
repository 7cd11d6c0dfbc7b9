/*
 * Turns typed text into a channel number or a refusal notice, and runs the event loop for dialogs
 * with such fields. Between events the loop holds the focus as a field or a button number, one of
 * them always 0, and hands it to the next wait. The event that comes back moves the focus, calls
 * accept or ends the loop. Up and Down check a number here, while on OK the checking is left to
 * accept.
 */
#include "app/editor/channel_number.h"

#include "radio/channel_number_rule.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace app {
namespace {

constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace

std::optional<int> typedChannel(ui::Toolkit& tk, std::string_view text) {
    const radio::ChannelNumberRule rule = radio::channelNumberRule(text);
    if (!rule.refusal) return rule.channel;
    const radio::Message& refusal = *rule.refusal;
    ui::notice_box(tk, 4, refusal.text, refusal.row1, refusal.col1, refusal.row2, refusal.col2,
                   "Cancel", "", "");
    return std::nullopt;
}

bool runChannelNumberDialog(ui::Toolkit& tk, int fieldCount, const std::function<bool()>& accept) {
    int field = 1;   // the focused field, 0 while a button has the focus
    int button = 0;  // the focused button, 0 while a field has the focus
    // Puts the focus and the default on a button, the other one to normal.
    auto focusButton = [&](int b) {
        tk.button_set_state(b == okButton ? cancelButton : okButton, ui::ButtonState::Normal);
        tk.button_set_state(b, ui::ButtonState::Default);
        button = b;
        field = 0;
    };
    auto focusField = [&](int f) {
        field = f;
        button = 0;
    };
    for (;;) {
        if (button == 0) {
            // Digits are taken only while a field has the focus; a focused button waits with
            // NoTyping.
            tk.dialog_wait_event(0, field, ui::FieldKind::Digits, 0);
        } else {
            tk.dialog_wait_event(button, 0, ui::FieldKind::NoTyping, 0);
        }
        switch (tk.dialog_event_info(ui::EventInfo::Code)) {
            case ui::DialogEvent::EditField:
                focusField(tk.dialog_event_info(ui::EventInfo::Field));
                break;
            case ui::DialogEvent::Esc:
                return false;
            case ui::DialogEvent::Enter:
                // The default button decides, not the focus, so Enter in a field also accepts. If
                // accept returns false, the loop goes on with the focus unchanged.
                if (tk.button_state(okButton) != ui::ButtonState::Default) return false;
                if (accept()) return true;
                break;
            case ui::DialogEvent::Button: {
                const int clicked = tk.dialog_event_info(ui::EventInfo::Button);
                if (clicked != okButton && clicked != cancelButton) break;
                focusButton(clicked);
                if (clicked == cancelButton) return false;
                if (accept()) return true;
                break;
            }
            case ui::DialogEvent::Tab:
                if (button == cancelButton) {
                    // focusField leaves the button states alone, so OK is made the default first.
                    // focusField must come last because focusButton sets field to 0.
                    focusButton(okButton);
                    focusField(1);
                } else {
                    focusButton(button == 0 ? okButton : cancelButton);
                }
                break;
            case ui::DialogEvent::ShiftTab:
                if (button == okButton) {
                    focusField(1);
                } else if (button == cancelButton) {
                    focusButton(okButton);
                }
                break;
            case ui::DialogEvent::Up:
            case ui::DialogEvent::Down:
                // The test is whether a channel came back, not its value. On a refusal
                // typedChannel has already shown the notice, and the focus stays.
                if (fieldCount > 1 && field != 0 && typedChannel(tk, tk.field_text(field))) {
                    focusField(field == 1 ? 2 : 1);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace app
