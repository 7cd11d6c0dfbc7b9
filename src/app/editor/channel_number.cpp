#include "app/editor/channel_number.h"

#include <cmath>
#include <string>

#include "app/app.h"
#include "radio/channel_rules.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace app {
namespace {

constexpr int okButton = 1;
constexpr int cancelButton = 2;

}  // namespace

std::optional<int> typedChannel(App& app, std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const char* message;
    if (first == std::string_view::npos) {
        message = "Invalid Input|";
    } else {
        // Only digits reach the field; the frequency reading skips the blanks
        // and stops at the first character that cannot continue the number.
        const double channel = std::nearbyint(radio::frequencyValue(text));
        if (channel >= 1 && channel <= radio::channelCount) return static_cast<int>(channel);
        message = "Invalid Channel|";
    }
    ui::notice_box(app.tk, 4, message, 9, 50, 12, 69, "Cancel", "", "");
    return std::nullopt;
}

bool runChannelNumberDialog(App& app, int fieldCount, const std::function<bool()>& accept) {
    ui::Toolkit& tk = app.tk;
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
                if (fieldCount > 1 && field != 0 && typedChannel(app, tk.field_text(field))) {
                    focusField(field == 1 ? 2 : 1);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace app
