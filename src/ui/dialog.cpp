// Buttons, edit fields and the dialog loop that waits for one event in the
// current window. The loop's mouse step is in dialog_mouse.cpp, the keys of
// edit mode (one handler per field kind) in dialog_edit.cpp.

#include <algorithm>
#include <map>

#include "ui/keys.h"
#include "ui/text_fit.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// Labels are stored at this width; drawing and erasing trim the padding off again.
constexpr int labelLength = 30;
constexpr int fieldTextLength = 254;      // 255 with the ending character 0
constexpr int scrollBarAttribute = 0x70;  // black on white

// A range test, so it relies on the command states being numbered without foreign values between
// Normal and Pressed.
bool is_command_state(int state) {
    return state >= ButtonState::Normal && state <= ButtonState::Pressed;
}

bool is_mark_state(int state) {
    return state == ButtonState::Clear || state == ButtonState::Marked;
}

}  // namespace

// The dialog event a key stands for, 0 for none.
int Toolkit::key_event(const std::string& key) {
    // Built once, on the first call. Both modes of the loop use it, but in edit mode an event code
    // does not by itself end the wait: the field kind decides, for example, whether Left moves the
    // cursor or is an event.
    static const std::map<std::string, int> events = {
        {keyEnter, DialogEvent::Enter},
        {keyTab, DialogEvent::Tab},
        {keyShiftTab, DialogEvent::ShiftTab},
        {keyEsc, DialogEvent::Esc},
        {keyUp, DialogEvent::Up},
        {keyDown, DialogEvent::Down},
        {keyLeft, DialogEvent::Left},
        {keyRight, DialogEvent::Right},
        {" ", DialogEvent::Space},
        {keyHome, DialogEvent::Home},
        {keyEnd, DialogEvent::End},
        {keyPgUp, DialogEvent::PgUp},
        {keyPgDn, DialogEvent::PgDn},
        {"menu", DialogEvent::Menu},
        {"+", DialogEvent::Plus},
        {"-", DialogEvent::Minus},
    };
    const auto it = events.find(key);
    return it == events.end() ? 0 : it->second;
}

// A handle is looked up in the current window only, so two windows may use the same number for
// different buttons. The pointer is good only until buttons_ gains or loses an entry.
Toolkit::ButtonRecord* Toolkit::find_button(int handle) {
    for (ButtonRecord& b : buttons_)
        if (b.handle == handle && b.window == current_) return &b;
    return nullptr;
}

const Toolkit::ButtonRecord* Toolkit::find_button(int handle) const {
    for (const ButtonRecord& b : buttons_)
        if (b.handle == handle && b.window == current_) return &b;
    return nullptr;
}

// Fields follow the same rule as buttons: the handle counts within the current window, and the
// pointer must not be kept across a change to fields_.
Toolkit::FieldRecord* Toolkit::find_field(int handle) {
    for (FieldRecord& f : fields_)
        if (f.handle == handle && f.window == current_) return &f;
    return nullptr;
}

const Toolkit::FieldRecord* Toolkit::find_field(int handle) const {
    for (const FieldRecord& f : fields_)
        if (f.handle == handle && f.window == current_) return &f;
    return nullptr;
}

// Button places are relative to the window and both count from 1, hence the - 1: row 2 in a window
// whose first row is 5 is screen row 6. The mouse pointer is hidden while the cells under it
// change.
void Toolkit::button_draw(const ButtonRecord& b) {
    const WindowRecord& w = windows_[b.window];
    const int row = w.row1 + b.row1 - 1;
    const int col = w.col1 + b.col1 - 1;
    const int text = attribute_of(w.text_fore, w.text_back);
    const std::string label = trimRight(b.label);
    mouse_hide();
    switch (b.kind) {
        case ButtonKind::Command:
            if (b.state == ButtonState::Pressed) {
                // A pressed button swaps the window's text colours.
                put_text(row, col, "< " + label + " >", attribute_of(w.text_back, w.text_fore));
            } else {
                put_text(row, col, "< " + label + " >", text);
                if (b.state == ButtonState::Default) {
                    const int accent = attribute_of(w.accent_colour, w.text_back);
                    put_text(row, col, "<", accent);
                    // The closing bracket follows "< ", the label and a blank: for "OK" it is at
                    // col + 5, which is the label size plus 3.
                    put_text(row, col + static_cast<int>(label.size()) + 3, ">", accent);
                }
            }
            break;
        case ButtonKind::CheckBox:
            put_text(row, col, (b.state == ButtonState::Marked ? "[X] " : "[ ] ") + label, text);
            break;
        case ButtonKind::Option:
            put_text(row, col, (b.state == ButtonState::Marked ? "(\x04) " : "( ) ") + label, text);
            break;
        // Areas react to the mouse but have nothing to draw.
        case ButtonKind::HotArea:
        case ButtonKind::ReleaseArea:
            break;
        case ButtonKind::VerticalScrollBar:
        case ButtonKind::HorizontalScrollBar:
            scroll_bar_draw(b, row, col);
            break;
        default:
            // button_create sets kind 0 to get here when it refuses a button.
            put_text(row, col, "Error in Button Parameter", text);
            break;
    }
    mouse_show();
}

// Arrows at both ends of the track and the thumb at the state's track
// position, black on white; a state off the track shows no thumb.
void Toolkit::scroll_bar_draw(const ButtonRecord& b, int row, int col) {
    if (b.kind == ButtonKind::VerticalScrollBar) {
        // The arrows take the first and last row: a bar on rows 3 to 10 has a track of 6, with
        // positions 1 to 6.
        const int track = b.row2 - b.row1 - 1;
        put_text(row, col, "\x18", scrollBarAttribute);
        for (int i = 1; i <= track; ++i)
            put_text(row + i, col, i == b.state ? "\xDB" : "\xB0", scrollBarAttribute);
        put_text(row + track + 1, col, "\x19", scrollBarAttribute);
    } else {
        const int track = b.col2 - b.col1 - 1;
        // The track is drawn in one piece and the thumb put over it afterwards. A bar too short
        // for a track would give a negative length, so it is held at 0.
        put_text(row, col, "\x1B" + std::string(std::max(track, 0), '\xB0') + "\x1A",
                 scrollBarAttribute);
        if (b.state >= 1 && b.state <= track)
            put_text(row, col + b.state, "\xDB", scrollBarAttribute);
    }
}

// Paints over what button_draw drew, in the window's fill colours. It works from the stored
// record, so it must run before the record is removed or its place changes.
void Toolkit::button_erase(const ButtonRecord& b) {
    const WindowRecord& w = windows_[b.window];
    const int row = w.row1 + b.row1 - 1;
    const int col = w.col1 + b.col1 - 1;
    const int fill = attribute_of(w.fill_fore, w.fill_back);
    mouse_hide();
    switch (b.kind) {
        case ButtonKind::Command:
        case ButtonKind::CheckBox:
        case ButtonKind::Option:
            // Both "< " with " >" and the mark "[X] " add 4 characters to the trimmed label.
            put_text(row, col, std::string(trimRight(b.label).size() + 4, ' '), fill);
            break;
        case ButtonKind::VerticalScrollBar:
            for (int r = b.row1; r <= b.row2; ++r) put_text(w.row1 + r - 1, col, " ", fill);
            break;
        case ButtonKind::HorizontalScrollBar:
            put_text(row, col, std::string(std::max(b.col2 - b.col1 + 1, 0), ' '), fill);
            break;
        default:
            break;
    }
    mouse_show();
}

// Makes a button in the current window, replacing one with the same handle. Without a current
// window nothing happens. The state is checked before the old button is removed, so a refused call
// keeps the old record.
void Toolkit::button_create(int handle, int state, const std::string& label, int row1, int col1,
                            int row2, int col2, int kind) {
    const WindowRecord* w = current_record();
    if (!w) return;
    // Position 8 of the frame string is "+" for a window that can be re-sized. Scroll bars are
    // exempt from the refusal.
    if (frame_string(w->frame_code)[8] == '+' && kind < ButtonKind::VerticalScrollBar) {
        const std::string message = "Cannot open button on window that can be re-sized!";
        text_print(message);
        program_stop(message);
        return;
    }
    state = int16(state);
    row1 = int16(row1);
    col1 = int16(col1);
    row2 = int16(row2);
    col2 = int16(col2);
    // The thumb is kept on the track: with rows 3 to 10 a state of 9 becomes 6 and 0 becomes 1. A
    // bar without any track also gets 1, which lies off it and shows no thumb.
    if (kind == ButtonKind::VerticalScrollBar)
        state = std::max(1, std::min(state, row2 - row1 - 1));
    if (kind == ButtonKind::HorizontalScrollBar)
        state = std::max(1, std::min(state, col2 - col1 - 1));

    ButtonRecord b;
    b.handle = handle;
    b.window = current_;
    b.label = fitWidth(label, labelLength);
    b.state = state;
    b.row1 = row1;
    b.col1 = col1;
    b.row2 = row2;
    b.col2 = col2;
    b.kind = kind;
    const bool valid =
        (kind == ButtonKind::Command && is_command_state(state)) ||
        ((kind == ButtonKind::CheckBox || kind == ButtonKind::Option) && is_mark_state(state)) ||
        (kind >= ButtonKind::HotArea && kind <= ButtonKind::HorizontalScrollBar);
    if (!valid) {
        // Reported at the button's place; the button is not made.
        b.kind = 0;
        button_draw(b);
        return;
    }
    // Removal comes before the limit check, so replacing a button still works when the list is
    // full. A new button beyond the limit is dropped without a message.
    if (find_button(handle)) button_remove(handle);
    if (static_cast<int>(buttons_.size()) >= maxButtons) return;
    buttons_.push_back(b);
    button_draw(b);
}

// A state that does not suit the kind is ignored, though the button is still redrawn. Scroll bars
// take any value here, without the clamping of button_create; off the track, the thumb disappears.
void Toolkit::button_set_state(int handle, int state) {
    ButtonRecord* b = find_button(handle);
    if (!b) return;
    state = int16(state);
    switch (b->kind) {
        case ButtonKind::Command:
            if (is_command_state(state)) b->state = state;
            break;
        case ButtonKind::CheckBox:
        case ButtonKind::Option:
            if (is_mark_state(state)) b->state = state;
            break;
        case ButtonKind::VerticalScrollBar:
        case ButtonKind::HorizontalScrollBar:
            b->state = state;
            break;
        default:
            break;
    }
    button_draw(*b);
}

int Toolkit::button_state(int handle) const {
    const ButtonRecord* b = find_button(handle);
    return b ? b->state : 0;
}

void Toolkit::button_toggle(int handle) {
    ButtonRecord* b = find_button(handle);
    if (!b) return;
    // The same for every kind: Normal and Default have the values of Clear
    // and Marked.
    if (b->state == ButtonState::Clear)
        b->state = ButtonState::Marked;
    else if (b->state == ButtonState::Marked)
        b->state = ButtonState::Clear;
    button_draw(*b);
}

// Handle 0 removes every button of the current window.
void Toolkit::button_remove(int handle) {
    if (current_ < 1) return;
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i) {
        const ButtonRecord& b = buttons_[i];
        if (b.window != current_ || (handle != 0 && b.handle != handle)) continue;
        // Must come before the erase below, since b refers to the entry being taken out.
        button_erase(b);
        buttons_.erase(buttons_.begin() + i);
        if (handle != 0) return;
    }
}

// Makes and draws a field in the current window, replacing one with the same handle, and leaves
// the text cursor showing on its first column. The stored text may be longer than the width; only
// the drawing is fitted here.
void Toolkit::field_create(int handle, const std::string& text, int row, int col, int fore,
                           int back, int width, int max_length) {
    const WindowRecord* w = current_record();
    if (!w) return;
    if (frame_string(w->frame_code)[8] == '+') {
        text_print("EditField cannot be opened on a window that can be re-sized!");
        return;
    }
    if (width < 1) return;
    row = int16(row);
    col = int16(col);
    width = int16(width);
    if (find_field(handle)) field_remove(handle);
    if (static_cast<int>(fields_.size()) >= maxFields) return;
    // Colours 0 and 0 together mean the window's own fill colours.
    if (fore == 0 && back == 0) {
        fore = w->fill_fore;
        back = w->fill_back;
    }
    FieldRecord f;
    f.handle = handle;
    f.window = current_;
    // The text ends at its first character 0 or after 254 characters, whichever comes first.
    // Without a 0, find gives npos and the limit decides.
    f.text = text.substr(0, std::min(text.find('\0'), size_t{fieldTextLength}));
    f.fore = fore;
    f.back = back;
    f.row = row;
    f.col = col;
    f.width = width;
    f.max_length = max_length;
    fields_.push_back(f);
    const int screenRow = w->row1 + row - 1;
    const int screenCol = w->col1 + col - 1;
    mouse_hide();
    put_text(screenRow, screenCol, fitWidth(f.text, width), attribute_of(fore, back));
    text_locate(screenRow, screenCol);
    cursor_show(true);
    mouse_show();
}

std::string Toolkit::field_text(int handle) const {
    const FieldRecord* f = find_field(handle);
    return f ? f->text : "";
}

void Toolkit::field_erase(const FieldRecord& f) {
    const WindowRecord& w = windows_[f.window];
    mouse_hide();
    put_text(w.row1 + f.row - 1, w.col1 + f.col - 1, std::string(f.width, ' '),
             attribute_of(w.fill_fore, w.fill_back));
    mouse_show();
}

// Works like button_remove: handle 0 takes all fields of the current window, and the backward loop
// keeps the remaining indexes right.
void Toolkit::field_remove(int handle) {
    if (current_ < 1) return;
    for (int i = static_cast<int>(fields_.size()) - 1; i >= 0; --i) {
        const FieldRecord& f = fields_[i];
        if (f.window != current_ || (handle != 0 && f.handle != handle)) continue;
        field_erase(f);
        fields_.erase(fields_.begin() + i);
        if (handle != 0) return;
    }
}

void Toolkit::set_menubar_reader(std::function<std::string()> reader) {
    menubarReader_ = std::move(reader);
}

// Code has to be asked first: it moves the details of the last event to where the other selectors
// read them. Asking for Code twice returns the same code again, but the second call replaces the
// details with empty ones.
int Toolkit::dialog_event_info(int selector) {
    switch (selector) {
        case EventInfo::Code:
            latched_ = pending_;
            pending_ = EventDetails{};
            return eventCode_;
        case EventInfo::Button:
            return latched_.button;
        case EventInfo::Field:
            return latched_.field;
        case EventInfo::OtherWindow:
            return latched_.otherWindow;
        case EventInfo::HotRow:
            return latched_.hotRow;
        case EventInfo::HotColumn:
            return latched_.hotCol;
        case EventInfo::Scroll:
            return latched_.scroll;
        default:
            return 0;
    }
}

// Ends the wait: the loop stops once run.eventSet is true. The details stay pending until
// dialog_event_info is asked for the code.
void Toolkit::event_set(DialogRun& run, int code, const EventDetails& details) {
    eventCode_ = code;
    pending_ = details;
    run.eventSet = true;
}

// Modal windows read the keyboard; the others read through the menu bar.
std::string Toolkit::dialog_read_key() {
    const WindowRecord* w = current_record();
    if (w && w->frame_code >= 0 && menubarReader_) return menubarReader_();
    return keyboard_read();
}

// Sets up one run of the loop: edit mode when edit_field names a field of the
// current window, with the cursor place on the field's first column; a focus
// button of the window moves the cursor place onto it.
Toolkit::DialogRun Toolkit::dialog_run_begin(int focus_button, int edit_field, int field_kind,
                                             int point_column) {
    // The caller has already made sure that there is a current window.
    const WindowRecord& w = *current_record();
    DialogRun run;
    run.focusButton = focus_button;
    run.kind = field_kind;
    run.point = int16(point_column);
    if (const FieldRecord* f = find_field(edit_field)) {
        run.editField = edit_field;
        run.cursorPlace = {w.row1 + f->row - 1, w.col1 + f->col - 1};
    }
    // Tested after the field, so a focus button wins over the field's place. The cursor goes one
    // column into a drawn button, onto the mark in "[X]" for instance, but onto the first column
    // of a hot area.
    if (const ButtonRecord* b = find_button(focus_button))
        run.cursorPlace = {w.row1 + b->row1 - 1,
                           w.col1 + b->col1 - (b->kind == ButtonKind::HotArea ? 1 : 0)};
    hot_spots_build(run);
    return run;
}

// Polls the mouse and then the keyboard until one of them sets an event,
// waiting for input whenever a round found none.
void Toolkit::dialog_wait_event(int focus_button, int edit_field, int field_kind,
                                int point_column) {
    // Without a window no event is set, and the code of the previous one stays readable.
    if (!current_record()) return;
    DialogRun run = dialog_run_begin(focus_button, edit_field, field_kind, point_column);
    if (run.editField == 0)
        button_mode_cursor(run);
    else
        edit_load(run);
    while (!run.eventSet) {
        // Compared at the end of the round: if either step took input, the loop polls again at
        // once instead of waiting.
        const uint64_t taken = inputTaken_;
        mouse_step(run);
        if (!run.eventSet) {
            if (run.editField == 0) {
                button_key_step(run);
            } else {
                edit_cursor(run);
                edit_key_step(run);
                // Back to its place before a poll presents what the key drew.
                if (!run.eventSet) edit_cursor(run);
            }
        }
        if (!run.eventSet && inputTaken_ == taken) dialog_wait_for_input(run);
    }
    // The edited text is written back whatever ended the wait, Esc and mouse events included. For
    // a stepped field the edit text starts out empty.
    if (run.editField != 0) edit_store(run);
    cursor_show(false);
}

// The wait of a round that found nothing: for input, and no longer than until
// a held press acts again.
void Toolkit::dialog_wait_for_input(const DialogRun& run) {
    // With no held press there is no time limit on the wait.
    if (!run.repeatDue) return wait_for_input();
    present_if_changed();
    // Anything in deferred_ makes the next round start without waiting.
    if (deferred_.empty()) console_.waitForInputUntil(*run.repeatDue);
}

// Button mode shows the text cursor at the cursor place, if there is one and
// the field kind is not Stepped.
void Toolkit::button_mode_cursor(const DialogRun& run) {
    if (run.cursorPlace && run.kind != FieldKind::Stepped) {
        text_locate(run.cursorPlace->first, run.cursorPlace->second);
        cursor_show(true);
    } else {
        cursor_show(false);
    }
}

// A key that stands for no event is used up and has no effect; the loop goes on.
void Toolkit::button_key_step(DialogRun& run) {
    const int code = key_event(dialog_read_key());
    if (code != 0) event_set(run, code, EventDetails{});
}

}  // namespace ui
