// Buttons, edit fields and the dialog loop that waits for one event in the
// current window.

#include <algorithm>

#include "ui/text_fit.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

constexpr int labelLength = 30;
constexpr int fieldTextLength = 254;      // 255 with the ending character 0
constexpr int scrollBarAttribute = 0x70;  // black on white

}  // namespace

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

void Toolkit::button_draw(const ButtonRecord& b) {
    const WindowRecord& w = windows_[b.window];
    const int row = w.row1 + b.row1 - 1;
    const int col = w.col1 + b.col1 - 1;
    const int text = attribute_of(w.text_fore, w.text_back);
    const std::string label = trimRight(b.label);
    mouse_hide();
    switch (b.kind) {
        case ButtonKind::Command:
            if (b.state == 3) {
                put_text(row, col, "< " + label + " >", attribute_of(w.text_back, w.text_fore));
            } else {
                put_text(row, col, "< " + label + " >", text);
                if (b.state == 2) {
                    const int accent = attribute_of(w.accent_colour, w.text_back);
                    put_text(row, col, "<", accent);
                    put_text(row, col + static_cast<int>(label.size()) + 3, ">", accent);
                }
            }
            break;
        case ButtonKind::CheckBox:
            put_text(row, col, (b.state == 2 ? "[X] " : "[ ] ") + label, text);
            break;
        case ButtonKind::Option:
            put_text(row, col, (b.state == 2 ? "(\x04) " : "( ) ") + label, text);
            break;
        case ButtonKind::HotArea:
        case ButtonKind::ReleaseArea:
            break;
        case ButtonKind::VerticalScrollBar: {
            const int track = b.row2 - b.row1 - 1;
            put_text(row, col, "\x18", scrollBarAttribute);
            for (int i = 1; i <= track; ++i)
                put_text(row + i, col, i == b.state ? "\xDB" : "\xB0", scrollBarAttribute);
            put_text(row + track + 1, col, "\x19", scrollBarAttribute);
            break;
        }
        case ButtonKind::HorizontalScrollBar: {
            const int track = b.col2 - b.col1 - 1;
            put_text(row, col, "\x1B" + std::string(std::max(track, 0), '\xB0') + "\x1A",
                     scrollBarAttribute);
            put_text(row, col + b.state, "\xDB", scrollBarAttribute);
            break;
        }
        default:
            put_text(row, col, "Error in Button Parameter", text);
            break;
    }
    mouse_show();
}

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

void Toolkit::button_create(int handle, int state, const std::string& label, int row1, int col1,
                            int row2, int col2, int kind) {
    const WindowRecord* w = current_record();
    if (!w) return;
    if (frame_string(w->frame_code)[8] == '+' && kind < ButtonKind::VerticalScrollBar) {
        const std::string message = "Cannot open button on window that can be re-sized!";
        text_print(message);
        program_stop(message);
        return;
    }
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
    const bool valid = (kind == ButtonKind::Command && state >= 1 && state <= 3) ||
                       ((kind == ButtonKind::CheckBox || kind == ButtonKind::Option) &&
                        state >= 1 && state <= 2) ||
                       (kind >= ButtonKind::HotArea && kind <= ButtonKind::HorizontalScrollBar);
    if (!valid) {
        // Reported at the button's place; the button is not made.
        b.kind = 0;
        button_draw(b);
        return;
    }
    if (find_button(handle)) button_remove(handle);
    if (static_cast<int>(buttons_.size()) >= maxButtons) return;
    buttons_.push_back(b);
    button_draw(b);
}

void Toolkit::button_set_state(int handle, int state) {
    ButtonRecord* b = find_button(handle);
    if (!b) return;
    switch (b->kind) {
        case ButtonKind::Command:
            if (state >= 1 && state <= 3) b->state = state;
            break;
        case ButtonKind::CheckBox:
        case ButtonKind::Option:
            if (state >= 1 && state <= 2) b->state = state;
            break;
        case ButtonKind::VerticalScrollBar:
            // The thumb stays on its track.
            b->state = std::max(1, std::min(state, b->row2 - b->row1 - 1));
            break;
        case ButtonKind::HorizontalScrollBar:
            b->state = std::max(1, std::min(state, b->col2 - b->col1 - 1));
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
    if (b->state == 1)
        b->state = 2;
    else if (b->state == 2)
        b->state = 1;
    button_draw(*b);
}

void Toolkit::button_remove(int handle) {
    if (current_ < 1) return;
    for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i) {
        const ButtonRecord& b = buttons_[i];
        if (b.window != current_ || (handle != 0 && b.handle != handle)) continue;
        button_erase(b);
        buttons_.erase(buttons_.begin() + i);
        if (handle != 0) return;
    }
}

void Toolkit::field_create(int handle, const std::string& text, int row, int col, int fore,
                           int back, int width, int max_length) {
    const WindowRecord* w = current_record();
    if (!w) return;
    if (frame_string(w->frame_code)[8] == '+') {
        text_print("EditField cannot be opened on a window that can be re-sized!");
        return;
    }
    if (width < 1) return;
    if (find_field(handle)) field_remove(handle);
    if (static_cast<int>(fields_.size()) >= maxFields) return;
    if (fore == 0 && back == 0) {
        fore = w->fill_fore;
        back = w->fill_back;
    }
    FieldRecord f;
    f.handle = handle;
    f.window = current_;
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

}  // namespace ui
