#include "app/common_data/common_data_dialog.h"

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/help_screens.h"
#include "radio/common_data_values.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// Every window of these dialogs draws in black on white; the current field
// is drawn white on black.
constexpr int textFore = 0;
constexpr int textBack = 7;

constexpr int okButton = 1;
constexpr int cancelButton = 2;
constexpr int helpButton = 3;

struct Text {
    int row, col, mode;
    const char* text;
};

// A field of a dialog: the label that marks it as current and the place of
// its value, which is also its click target.
struct FieldPlace {
    const char* label;
    int labelRow, labelCol;
    int row, col, width;
};

struct ButtonPlace {
    const char* label;
    int row, col;
};

struct Layout {
    int row1, col1, row2, col2;  // interior on the screen
    int ruleRow;
    const char* heading;
    int headingCol, headingMode;
    std::vector<Text> texts;
    std::vector<FieldPlace> fields;  // handle = index + 1
    ButtonPlace buttons[3];          // OK, Cancel, Help
};

const Layout commonDataLayout{
    6,
    3,
    11,
    51,
    5,
    "COMMON DATA",
    18,
    1,
    {{2, 6, 1, "Battery Save    [space]  :"}, {3, 6, 1, "Time Out Timer  [space]  :"}},
    {{"Battery Save", 2, 6, 2, 33, 5},
     {"Time Out Timer", 3, 6, 3, 33, 5},
     {"EDIT", 2, 41, 2, 41, 4},
     {"EDIT", 3, 41, 3, 41, 4}},
    {{"OK", 6, 4}, {"Cancel", 6, 14}, {"Help", 6, 28}}};

const Layout batterySaveLayout{
    9,
    34,
    15,
    76,
    6,
    "BATTERY SAVE",
    15,
    2,
    {{2, 3, 2, "ON Time        [+/-] :         msec."},
     {3, 3, 2, "OFF Time       [+/-] :         msec."},
     {4, 3, 2, "RESUME Time    [+/-] :         sec."}},
    {{"ON Time", 2, 3, 2, 26, 4}, {"OFF Time", 3, 3, 3, 26, 4}, {"RESUME Time", 4, 3, 4, 26, 3}},
    {{"OK", 7, 5}, {"Cancel", 7, 16}, {"Help", 7, 31}}};

const Layout timeOutTimerLayout{
    10,
    32,
    15,
    76,
    5,
    "TIME OUT TIMER",
    16,
    2,
    {{2, 3, 2, "TX Time Out Time  [+/-] :        min."},
     {3, 3, 2, "TX Inhibit  Time  [+/-] :        sec."}},
    {{"TX Time Out Time", 2, 3, 2, 29, 3}, {"TX Inhibit  Time", 3, 3, 3, 29, 3}},
    {{"OK", 6, 7}, {"Cancel", 6, 19}, {"Help", 6, 35}}};

// The "EDIT" fields of COMMON DATA exist only while their switch is on.
constexpr int commonDataFixedFields = 2;

void createField(ui::Toolkit& tk, const Layout& layout, int handle) {
    const FieldPlace& p = layout.fields[handle - 1];
    tk.field_create(handle, " ", p.row, p.col, textFore, textBack, p.width, p.width);
}

// Opens the dialog's window with its rule, heading, texts, the first
// `fieldCount` fields and the three buttons, OK the default. Returns the
// window handle, 0 when no window is free.
int openDialog(ui::Toolkit& tk, const Layout& layout, int fieldCount) {
    const int handle = tk.free_window_handle();
    if (handle == 0) return 0;
    tk.window_create_dialog(handle, layout.row1, layout.col1, layout.row2, layout.col2);
    tk.window_draw_rule(layout.ruleRow);
    // Row 0 is the top frame line: the heading stands in the frame.
    tk.window_set_cursor(0, layout.headingCol);
    tk.window_write_text(layout.headingMode, layout.heading);
    for (const Text& t : layout.texts) {
        tk.window_set_cursor(t.row, t.col);
        tk.window_write_text(t.mode, t.text);
    }
    for (int f = 1; f <= fieldCount; ++f) createField(tk, layout, f);
    for (int b = okButton; b <= helpButton; ++b) {
        const ButtonPlace& p = layout.buttons[b - 1];
        tk.button_create(b, b == okButton ? ui::ButtonState::Default : ui::ButtonState::Normal,
                         p.label, p.row, p.col, p.row, p.col, ui::ButtonKind::Command);
    }
    return handle;
}

// Writes text at an interior position without moving to the next line, in
// the window's colours or swapped.
void writeAt(ui::Toolkit& tk, int row, int col, const std::string& text, bool swapped) {
    if (swapped) tk.window_set_text_colours(textBack, textFore);
    tk.window_set_cursor(row, col);
    tk.window_write_text(-1, text);
    if (swapped) tk.window_set_text_colours(textFore, textBack);
}

// The fields of an open dialog and which of them is current.
struct Form {
    ui::Toolkit& tk;
    const Layout& layout;
    // The value text of a field; empty for a field that shows no value.
    std::function<std::string(int field)> value;
    int current = 1;

    const FieldPlace& place(int field) const { return layout.fields[field - 1]; }

    void drawLabel(int field, bool swapped) {
        const FieldPlace& p = place(field);
        writeAt(tk, p.labelRow, p.labelCol, p.label, swapped);
    }

    // The value is written over the field's width and three more columns,
    // blanked first in the window's colours.
    void drawValue(int field, bool swapped) {
        const std::string text = value(field);
        if (text.empty()) return;
        const FieldPlace& p = place(field);
        writeAt(tk, p.row, p.col, std::string(p.width + 3, ' '), false);
        writeAt(tk, p.row, p.col, text, swapped);
    }

    void draw(int field, bool swapped) {
        drawLabel(field, swapped);
        drawValue(field, swapped);
    }

    void makeCurrent(int field) {
        current = field;
        draw(field, true);
    }

    // The current field goes back to normal and `field` becomes current.
    void moveTo(int field) {
        draw(current, false);
        makeCurrent(field);
    }
};

// Makes button k the default (state 2) and the others normal.
void setDefault(ui::Toolkit& tk, int k) {
    for (int b = okButton; b <= helpButton; ++b) {
        const int state = b == k ? ui::ButtonState::Default : ui::ButtonState::Normal;
        if (tk.button_state(b) != state) tk.button_set_state(b, state);
    }
}

// Takes the default away from the button that has it, as Enter and a click
// do before the chosen button acts; returns that button, 0 if none had it.
int takeDefault(ui::Toolkit& tk) {
    for (int b = okButton; b <= helpButton; ++b) {
        if (tk.button_state(b) == ui::ButtonState::Default) {
            tk.button_set_state(b, ui::ButtonState::Normal);
            return b;
        }
    }
    return 0;
}

// The events particular to one dialog while the focus is in its fields: a
// click on a field, and every event the shared loop does not handle itself.
struct FieldHandlers {
    std::function<void(int field)> clicked;
    std::function<void(int event)> other;
};

// Runs the dialog loop of an open dialog until it is closed: the focus
// between the fields and the buttons, Enter, Esc, the buttons and Help.
// Returns true when it was closed with OK.
bool runDialog(App& app, Form& form, int helpContext, const FieldHandlers& handlers) {
    ui::Toolkit& tk = app.tk;
    int focus = 0;  // 0 while the focus is in the fields, else the focused button
    // Runs a button; true when it closes the dialog.
    auto run = [&](int button) {
        if (button == helpButton) {
            tk.button_set_state(helpButton, ui::ButtonState::Default);
            app.session.helpContext = static_cast<int16_t>(helpContext);
            showHelp(app);
            return false;
        }
        return button == okButton || button == cancelButton;
    };
    for (;;) {
        // A field is named only while the focus is in the fields: named with
        // a button focused, the loop would blank the value drawn over it.
        if (focus == 0) {
            tk.dialog_wait_event(0, form.current, ui::FieldKind::Stepped, 0);
        } else {
            tk.dialog_wait_event(focus, 0, ui::FieldKind::NoTyping, 0);
        }
        const int event = tk.dialog_event_info(ui::EventInfo::Code);
        switch (event) {
            case ui::DialogEvent::EditField:
                focus = 0;
                handlers.clicked(tk.dialog_event_info(ui::EventInfo::Field));
                break;
            case ui::DialogEvent::Esc:
                return false;
            case ui::DialogEvent::Enter: {
                const int button = takeDefault(tk);
                if (run(button)) return button == okButton;
                break;
            }
            case ui::DialogEvent::Button: {
                const int button = tk.dialog_event_info(ui::EventInfo::Button);
                takeDefault(tk);
                if (button == helpButton) {
                    if (focus == 0) form.draw(form.current, false);
                    focus = helpButton;
                }
                if (run(button)) return button == okButton;
                break;
            }
            case ui::DialogEvent::Tab:
                if (focus == 0) {
                    form.draw(form.current, false);
                    focus = okButton;
                    setDefault(tk, okButton);
                } else if (focus < helpButton) {
                    setDefault(tk, ++focus);
                } else {
                    focus = 0;
                    setDefault(tk, okButton);
                    form.makeCurrent(1);
                }
                break;
            case ui::DialogEvent::ShiftTab:
                if (focus > okButton) {
                    setDefault(tk, --focus);
                } else if (focus == okButton) {
                    focus = 0;
                    form.makeCurrent(1);
                }
                break;
            default:
                if (focus == 0) handlers.other(event);
                break;
        }
    }
}

// Up goes to the previous field, Down to the next, each wrapping around.
void upDown(Form& form, int event, int fieldCount) {
    if (event == ui::DialogEvent::Up) {
        form.moveTo(form.current == 1 ? fieldCount : form.current - 1);
    } else if (event == ui::DialogEvent::Down) {
        form.moveTo(form.current == fieldCount ? 1 : form.current + 1);
    }
}

const char* stepKey(int event) {
    return event == ui::DialogEvent::Plus ? "+" : "-";
}

bool isStep(int event) {
    return event == ui::DialogEvent::Plus || event == ui::DialogEvent::Minus;
}

}  // namespace

void commonDataDialog(App& app) {
    ui::Toolkit& tk = app.tk;
    // Index 1 is the battery saver's switch, 2 the time-out timer's; the
    // "EDIT" field of switch i is field i + 2.
    int16_t switches[3] = {0, app.radio.common.batterySave, app.radio.common.timeOutTimer};
    const Layout& layout = commonDataLayout;
    const int window = openDialog(tk, layout, commonDataFixedFields);
    if (window == 0) return;
    auto writeEdit = [&](int i, const char* text) {
        tk.window_set_cursor(layout.fields[i + 1].row, layout.fields[i + 1].col);
        tk.window_write_text(1, text);
    };
    for (int i = 1; i <= 2; ++i) {
        if (switches[i] == radio::Switch::Off) continue;
        createField(tk, layout, i + 2);
        writeEdit(i, "EDIT");
    }
    Form form{tk, layout, [&](int field) {
                  return field <= 2 ? radio::switchValueText(switches[field]) : std::string();
              }};
    for (int i = 1; i <= 2; ++i) form.draw(i, false);
    form.makeCurrent(1);

    // Runs the detail dialog of switch i with its "EDIT" marked; switch i is
    // current afterwards.
    auto detail = [&](int i) {
        form.drawLabel(i + 2, true);
        if (i == 1) {
            batterySaveDialog(app);
        } else {
            timeOutTimerDialog(app);
        }
        form.drawLabel(i + 2, false);
        form.makeCurrent(i);
    };
    auto toggle = [&](int i) {
        if (switches[i] == radio::Switch::Off) {
            switches[i] = radio::Switch::On;
            createField(tk, layout, i + 2);
            writeEdit(i, "EDIT");
        } else {
            switches[i] = radio::Switch::Off;
            writeEdit(i, "     ");
            tk.field_remove(i + 2);
        }
        form.drawValue(i, true);
        if (switches[i] != radio::Switch::Off) {
            form.drawValue(i, false);
            detail(i);
        }
    };
    FieldHandlers handlers;
    handlers.clicked = [&](int field) {
        if (field <= 2) {
            form.moveTo(field);
        } else {
            form.draw(form.current, false);
            detail(field - 2);
        }
    };
    handlers.other = [&](int event) {
        if (event == ui::DialogEvent::Up || event == ui::DialogEvent::Down) {
            upDown(form, event, 2);
        } else if (event == ui::DialogEvent::Space) {
            toggle(form.current);
        } else if (event == ui::DialogEvent::Right &&
                   switches[form.current] != radio::Switch::Off) {
            form.drawValue(form.current, false);
            detail(form.current);
        }
    };
    if (runDialog(app, form, 3, handlers)) {
        app.radio.common.batterySave = switches[1];
        app.radio.common.timeOutTimer = switches[2];
    }
    tk.window_destroy(window);
}

void batterySaveDialog(App& app) {
    ui::Toolkit& tk = app.tk;
    // Fields 1 to 3: the ON, OFF and RESUME times.
    int16_t times[4] = {0, app.radio.common.batterySaveOnMs, app.radio.common.batterySaveOffMs,
                        app.radio.common.batterySaveResumeSec};
    const Layout& layout = batterySaveLayout;
    const int window = openDialog(tk, layout, 3);
    if (window == 0) return;
    Form form{tk, layout, [&](int field) { return radio::timeValueText(times[field]); }};
    for (int f = 1; f <= 3; ++f) form.draw(f, false);
    form.makeCurrent(1);
    FieldHandlers handlers;
    handlers.clicked = [&](int field) { form.moveTo(field); };
    handlers.other = [&](int event) {
        if (isStep(event)) {
            const char* key = stepKey(event);
            int16_t& value = times[form.current];
            if (form.current == 1) radio::stepBatterySaveOnMs(key, value);
            if (form.current == 2) radio::stepBatterySaveOffMs(key, value);
            if (form.current == 3) radio::stepBatterySaveResumeSec(key, value);
            form.drawValue(form.current, true);
        } else {
            upDown(form, event, 3);
        }
    };
    if (runDialog(app, form, 4, handlers)) {
        app.radio.common.batterySaveOnMs = times[1];
        app.radio.common.batterySaveOffMs = times[2];
        app.radio.common.batterySaveResumeSec = times[3];
    }
    tk.window_destroy(window);
}

void timeOutTimerDialog(App& app) {
    ui::Toolkit& tk = app.tk;
    double minutes = app.radio.common.txTimeOutMinutes;
    int16_t inhibit = app.radio.common.txInhibitSeconds;
    const Layout& layout = timeOutTimerLayout;
    const int window = openDialog(tk, layout, 2);
    if (window == 0) return;
    Form form{tk, layout, [&](int field) {
                  return field == 1 ? radio::timeValueText(minutes) : radio::timeValueText(inhibit);
              }};
    for (int f = 1; f <= 2; ++f) form.draw(f, false);
    form.makeCurrent(1);
    FieldHandlers handlers;
    handlers.clicked = [&](int field) { form.moveTo(field); };
    handlers.other = [&](int event) {
        if (isStep(event)) {
            if (form.current == 1) radio::stepTxTimeOutMinutes(stepKey(event), minutes);
            if (form.current == 2) radio::stepTxInhibitSeconds(stepKey(event), inhibit);
            form.drawValue(form.current, true);
        } else {
            upDown(form, event, 2);
        }
    };
    if (runDialog(app, form, 4, handlers)) {
        app.radio.common.txTimeOutMinutes = minutes;
        app.radio.common.txInhibitSeconds = inhibit;
    }
    tk.window_destroy(window);
}

}  // namespace app
