// Edit mode of the dialog loop: the edited field's text T (run.edit) and
// cursor offset c (run.c), and one key handler per field kind. Every key
// first goes through what all kinds share (the keys that end the wait, and
// the beep for Del or Backspace with nothing to delete); the handler of the
// field's kind then takes it. A typed character that a kind does not take
// beeps; keys that no kind takes are ignored without a sound. Space ends the
// wait only in the kinds that take no typing; in the others it is a typed
// blank, which none of them takes.

#include <algorithm>
#include <cctype>

#include "ui/keys.h"
#include "ui/text_fit.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// A typed character as the field kinds tell them apart.
struct Typed {
    enum Class { None, Digit, Letter, Symbol, Blank };
    Class what = None;
    char ch = 0;  // a letter upper-cased
};

Typed typed_character(const std::string& key) {
    static const std::string symbols = "!#$%&'*[]^_`{|}~.";
    if (key.size() != 1) return {};
    const char ch = key[0];
    if (ch == ' ') return {Typed::Blank, ch};
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ch >= '0' && ch <= '9') return {Typed::Digit, ch};
    if (up >= 'A' && up <= 'Z') return {Typed::Letter, up};
    if (symbols.find(ch) != std::string::npos) return {Typed::Symbol, ch};
    return {};
}

// The letters that answer a field of kind YesNo, LetterCT or LetterUV.
std::string answer_letters(int kind) {
    switch (kind) {
        case FieldKind::YesNo:
            return "YN";
        case FieldKind::LetterCT:
            return "CT";
        case FieldKind::LetterUV:
            return "UV";
        default:
            return "";
    }
}

// The kinds whose text is typed, where a blank is a character and not Space.
bool takes_typing(int kind) {
    return kind == FieldKind::Digits || kind == FieldKind::Hex || kind == FieldKind::Decimal ||
           kind == FieldKind::Text;
}

}  // namespace

// ---- Loading, drawing and storing the edited field ----

// T is the field's text padded or cut to the field's width (empty for a
// stepped field, which is not drawn); the cursor on the first column.
void Toolkit::edit_load(DialogRun& run) {
    const FieldRecord& f = *find_field(run.editField);
    run.edit = run.kind == FieldKind::Stepped ? "" : fitWidth(f.text, f.width);
    if (run.kind != FieldKind::Stepped) edit_draw(run);
    edit_cursor(run);
}

void Toolkit::edit_store(const DialogRun& run) {
    if (FieldRecord* f = find_field(run.editField)) f->text = run.edit;
}

int Toolkit::edit_width(const DialogRun& run) const {
    return find_field(run.editField)->width;
}

void Toolkit::edit_draw(const DialogRun& run) {
    const FieldRecord* f = find_field(run.editField);
    if (!f) return;
    const WindowRecord& w = windows_[f->window];
    mouse_hide();
    put_text(w.row1 + f->row - 1, w.col1 + f->col - 1, fitWidth(run.edit, f->width),
             attribute_of(f->fore, f->back));
    mouse_show();
}

void Toolkit::edit_cursor(const DialogRun& run) {
    const FieldRecord* f = find_field(run.editField);
    if (!f || run.kind == FieldKind::Stepped) {
        cursor_show(false);
        return;
    }
    const WindowRecord& w = windows_[f->window];
    text_locate(w.row1 + f->row - 1, w.col1 + f->col - 1 + run.c);
    cursor_show(true);
}

// ---- One key ----

void Toolkit::edit_key_step(DialogRun& run) {
    const std::string key = dialog_read_key();
    if (key.empty() || !find_field(run.editField)) return;
    const int code = key_event(key);
    if (edit_key_ends_wait(run, code)) return;
    if (edit_nothing_to_delete(run, key)) return beep();
    switch (run.kind) {
        case FieldKind::NoTyping:
            return;
        case FieldKind::Digits:
        case FieldKind::Hex:
            return edit_key_digits(run, key, code);
        case FieldKind::Decimal:
            return edit_key_decimal(run, key, code);
        case FieldKind::Text:
            return edit_key_text(run, key, code);
        case FieldKind::YesNo:
        case FieldKind::LetterCT:
        case FieldKind::LetterUV:
            return edit_key_answer(run, key);
        case FieldKind::Stepped:
            return edit_key_stepped(run, key, code);
        case FieldKind::Binary:
            return edit_key_binary(run, key);
        default:
            return edit_refuse_typing(key);
    }
}

// Keys that end the wait in every kind (Space in the kinds that take no
// typing). Leaving the field for another one first draws T again (a stepped
// field has none).
bool Toolkit::edit_key_ends_wait(DialogRun& run, int code) {
    if (code == DialogEvent::Space && takes_typing(run.kind)) return false;
    switch (code) {
        case DialogEvent::Tab:
        case DialogEvent::ShiftTab:
        case DialogEvent::Up:
        case DialogEvent::Down:
            if (run.kind != FieldKind::Stepped) edit_draw(run);
            [[fallthrough]];
        case DialogEvent::Enter:
        case DialogEvent::Space:
        case DialogEvent::Esc:
        case DialogEvent::Home:
        case DialogEvent::End:
        case DialogEvent::PgUp:
        case DialogEvent::PgDn:
        case DialogEvent::Menu:
            event_set(run, code, EventDetails{});
            return true;
        default:
            return false;
    }
}

// Del needs a character under the cursor, Backspace one before it (and T
// longer than one); otherwise they beep, in every kind.
bool Toolkit::edit_nothing_to_delete(const DialogRun& run, const std::string& key) const {
    const int c = run.c;
    const int length = static_cast<int>(run.edit.size());
    if (key == keyDel) return !(c < length && c < edit_width(run) && length > 0);
    if (key == keyBackspace) return !(c > 0 && length > 1);
    return false;
}

// ---- The handlers, one per field kind ----

// Digits (and A to F in a hex field) overwrite; the cursor moves over every
// column.
void Toolkit::edit_key_digits(DialogRun& run, const std::string& key, int code) {
    if (edit_move_plain(run, code) || edit_delete_plain(run, key)) return;
    const Typed t = typed_character(key);
    const bool hexLetter = run.kind == FieldKind::Hex && t.what == Typed::Letter && t.ch <= 'F';
    if (t.what == Typed::Digit || hexLetter)
        edit_overwrite(run, t.ch);
    else
        edit_refuse_typing(key);
}

// Digits overwrite; the cursor jumps over the point, which stays.
void Toolkit::edit_key_decimal(DialogRun& run, const std::string& key, int code) {
    if (edit_move_decimal(run, code) || edit_delete_decimal(run, key)) return;
    const Typed t = typed_character(key);
    if (t.what == Typed::Digit)
        edit_overwrite(run, t.ch);
    else
        edit_refuse_typing(key);
}

// Digits, letters and the symbols are inserted; the cursor moves over every
// column. A blank is ignored as the keys that no kind takes are.
void Toolkit::edit_key_text(DialogRun& run, const std::string& key, int code) {
    if (edit_move_plain(run, code) || edit_delete_plain(run, key)) return;
    const Typed t = typed_character(key);
    if (t.what != Typed::None && t.what != Typed::Blank) edit_insert(run, t.ch);
}

// One of the kind's two letters is the whole answer and ends the wait as
// Enter does.
void Toolkit::edit_key_answer(DialogRun& run, const std::string& key) {
    const Typed t = typed_character(key);
    if (t.what != Typed::Letter || answer_letters(run.kind).find(t.ch) == std::string::npos)
        return edit_refuse_typing(key);
    run.edit = std::string(1, t.ch);
    edit_draw(run);
    event_set(run, DialogEvent::Enter, EventDetails{});
}

// Nothing is typed; Left, Right, "+" and "-" are events.
void Toolkit::edit_key_stepped(DialogRun& run, const std::string& key, int code) {
    switch (code) {
        case DialogEvent::Left:
        case DialogEvent::Right:
        case DialogEvent::Plus:
        case DialogEvent::Minus:
            return event_set(run, code, EventDetails{});
        default:
            return edit_refuse_typing(key);
    }
}

// "0" or "1" replaces T; the wait goes on.
void Toolkit::edit_key_binary(DialogRun& run, const std::string& key) {
    const Typed t = typed_character(key);
    if (t.ch != '0' && t.ch != '1') return edit_refuse_typing(key);
    run.edit = std::string(1, t.ch);
    edit_draw(run);
}

// A beep for a typed character; other keys are ignored.
void Toolkit::edit_refuse_typing(const std::string& key) {
    if (typed_character(key).what != Typed::None) beep();
}

// ---- What the handlers share ----

// Left and Right over every column, with a beep at either end.
bool Toolkit::edit_move_plain(DialogRun& run, int code) {
    const int step = code == DialogEvent::Right ? 1 : code == DialogEvent::Left ? -1 : 0;
    if (step == 0) return false;
    const int end = step > 0 ? edit_width(run) - 1 : 0;
    if (run.c == end)
        beep();
    else
        run.c += step;
    return true;
}

// Left and Right over the point: Right from the column before it and Left
// from the column after it jump over it. Past either end: a beep, and the
// cursor stays on the field.
bool Toolkit::edit_move_decimal(DialogRun& run, int code) {
    const int width = edit_width(run);
    int& c = run.c;
    if (code == DialogEvent::Right) {
        c += c == run.point - 2 ? 2 : 1;
        if (c >= width) {
            beep();
            c = std::max(std::min(c - 1, width - 1), 0);
        }
    } else if (code == DialogEvent::Left) {
        c -= c == run.point ? 2 : 1;
        if (c < 0) {
            beep();
            c = 0;
        }
    } else {
        return false;
    }
    return true;
}

// Del takes out the character under the cursor, Backspace the one before it;
// the rest moves left and T is padded to the width again.
bool Toolkit::edit_delete_plain(DialogRun& run, const std::string& key) {
    if (key == keyBackspace)
        --run.c;
    else if (key != keyDel)
        return false;
    run.edit.erase(run.c, 1);
    run.edit.resize(std::max(static_cast<int>(run.edit.size()), edit_width(run)), ' ');
    edit_draw(run);
    return true;
}

// Del and Backspace leave "_" in place of the digit; the point stays, and
// Backspace from the column after it only jumps over it.
bool Toolkit::edit_delete_decimal(DialogRun& run, const std::string& key) {
    int& c = run.c;
    if (key == keyDel) {
        if (c != run.point - 1) run.edit[c] = '_';
    } else if (key == keyBackspace) {
        if (c == run.point) {
            c = std::max(c - 2, 0);
        } else {
            run.edit[c - 1] = '_';
            --c;
        }
    } else {
        return false;
    }
    edit_draw(run);
    return true;
}

// Overwrites the character under the cursor (digit, hex and decimal fields)
// and moves on, over the point in a decimal field, but never off the field.
void Toolkit::edit_overwrite(DialogRun& run, char ch) {
    const int width = edit_width(run);
    std::string& t = run.edit;
    if (static_cast<int>(t.size()) < width) t.resize(width, ' ');
    const char under = t[run.c];
    if (run.c == width - 1 && under != ' ' && !(run.kind == FieldKind::Decimal && under == '_'))
        beep();
    t[run.c] = ch;
    const int next =
        run.kind == FieldKind::Decimal && run.c == run.point - 2 ? run.c + 2 : run.c + 1;
    if (next < width) run.c = next;
    edit_draw(run);
}

// Inserts at the cursor (text fields); a full field loses its last character.
void Toolkit::edit_insert(DialogRun& run, char ch) {
    const int width = edit_width(run);
    std::string& t = run.edit;
    if (static_cast<int>(t.size()) >= width) {
        if (run.c == width - 1 && t[width - 1] != ' ') beep();
        t.resize(width - 1);
    }
    t.insert(t.begin() + run.c, ch);
    if (run.c + 1 < width) ++run.c;
    edit_draw(run);
}

}  // namespace ui
