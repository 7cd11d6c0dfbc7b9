// Framed, shadowed, stacked windows and the text output inside them.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/text_fit.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// A window record keeps its title at exactly this length, so longer titles are cut when the window
// is created.
constexpr int titleLength = 15;
constexpr int shadowAttribute = 0x08;  // dark grey on black

}  // namespace

// Only the bookkeeping is dropped here: no saved area is put back, so windows still drawn stay
// visible on the screen. current_ becomes -1 here but 0 after the last window is destroyed; code
// must test current_ >= 1, which covers both.
void Toolkit::toolkit_reset() {
    for (WindowRecord& w : windows_) w = WindowRecord{};
    stack_.clear();
    current_ = -1;
    shadowRight_.clear();
    shadowBottom_.clear();
    buttons_.clear();
    fields_.clear();
}

// The range test must come first because the handle indexes windows_. An open record holds its own
// index as its handle, while a closed one holds -1.
bool Toolkit::is_open(int handle) const {
    return handle >= 1 && handle <= maxWindows && windows_[handle].handle == handle;
}

const Toolkit::WindowRecord* Toolkit::current_record() const {
    return current_ >= 1 ? &windows_[current_] : nullptr;
}

Toolkit::WindowRecord* Toolkit::current_record() {
    return current_ >= 1 ? &windows_[current_] : nullptr;
}

// The 14-character frame string of a frame code: the nine frame characters,
// the separator rule's joints and line, "S" (shadow) and "T" (title).
std::string Toolkit::frame_string(int frame_code) {
    // The sign only marks a modal window, so it is dropped before the bits are tested. Code 99
    // stands for no frame and no marks, yet its bits 1 and 2 are set; without the marks test such
    // a window would get a move bar and a close box.
    const int code = std::abs(frame_code);
    const bool marks = code != 99;
    std::string f;
    if (marks && (code & 8))
        f = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9\xC3\xC4\xB4";
    else if (marks && (code & 16))
        f = "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC\xCC\xCD\xB9";
    else
        f = std::string(12, ' ');
    f += "ST";
    if (marks) {
        if (code & 2) f[0] = '=';     // close box
        if (code & 1) f[1] = '\xB0';  // move bar
        if (code & 4) f[8] = '+';     // resize corner
    }
    return f;
}

// Returns the lowest closed handle, or 0 when all are open. Check for 0 before passing the result
// on: window_create ignores it, but window_destroy takes it as the order to close every window.
int Toolkit::free_window_handle() const {
    for (int h = 1; h <= maxWindows; ++h)
        if (!is_open(h)) return h;
    return 0;
}

void Toolkit::window_create(int handle, int row1, int col1, int row2, int col2, int text_fore,
                            int text_back, int fill_fore, int fill_back, int accent_colour,
                            int movable, int closable, int resizable, int modal, int frame_kind,
                            const std::string& title) {
    if (handle < 1 || handle > maxWindows) return;
    // Once the corners are in order, one test per side is enough. The frame lies one cell outside
    // the interior, so the interior must fit in rows 3 to 24 and columns 2 to 79; that also keeps
    // the frame off row 1, the menu bar.
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    if (col1 <= 1 || row1 <= 2 || col2 >= platform::screenColumns || row2 >= platform::screenRows)
        return;
    if (is_open(handle)) destroy_one(handle);

    // The bits add up to the frame code: a closable window with a single frame gives 2 + 8 = 10,
    // stored as -10 if it is modal.
    int code = (movable ? 1 : 0) + (closable ? 2 : 0) + (resizable ? 4 : 0) +
               (frame_kind == 1   ? 8
                : frame_kind == 2 ? 16
                                  : 0);
    // Zero cannot carry the minus sign of a modal window, so the plain case gets a nonzero code of
    // its own.
    if (code == 0) code = 99;
    if (modal) code = -code;

    mouse_hide();
    // The old top window's shadow has to go while current_ still names that window, since its
    // place is worked out from there. Left standing, it would be saved into the new window's under
    // copy and come back when the new window closes.
    if (current_ >= 1) shadow_remove();
    WindowRecord& w = windows_[handle];
    w = WindowRecord{};
    w.handle = handle;
    w.row1 = row1;
    w.col1 = col1;
    w.row2 = row2;
    w.col2 = col2;
    w.accent_colour = accent_colour;
    w.text_fore = text_fore;
    w.text_back = text_back;
    w.fill_fore = fill_fore;
    w.fill_back = fill_back;
    w.frame_code = code;
    w.title = title.substr(0, titleLength);
    w.title.resize(titleLength, ' ');
    // This copy must be taken before the frame is drawn, as it is what destroy_one puts back. It
    // covers the interior and the frame around it.
    w.under = save_screen_area(row1 - 1, col1 - 1, row2 + 1, col2 + 1);
    draw_frame_box(row1 - 1, col1 - 1, row2 + 1, col2 + 1, fill_fore, fill_back, frame_string(code),
                   true);
    mouse_show();
    // The stack and current_ are set before shadow_draw, which finds its window through current_.
    stack_.push_back(handle);
    current_ = handle;
    title_draw(w);
    shadow_draw();
}

void Toolkit::window_create_dialog(int handle, int row1, int col1, int row2, int col2) {
    constexpr int black = 0, lightGrey = 7, white = 15;
    constexpr int no = 0, modal = -1, singleFrame = 1;
    window_create(handle, row1, col1, row2, col2, black, lightGrey, black, lightGrey, white, no, no,
                  no, modal, singleFrame, "");
}

// Handle 0 closes all windows from the top down; the loop ends because each destroy_one call takes
// one entry off the stack.
void Toolkit::window_destroy(int handle) {
    if (handle != 0) {
        destroy_one(handle);
        return;
    }
    while (!stack_.empty()) destroy_one(stack_.back());
}

void Toolkit::destroy_one(int handle) {
    if (!is_open(handle)) return;
    // A window's under copy matches the screen only while nothing lies above it, so a covered
    // window is first raised to the top.
    if (stack_.back() != handle) bring_to_top(handle);
    // The shadow lies outside the area held in under, so restoring that area would not remove it.
    // This must run before current_ changes.
    shadow_remove();
    field_remove(0);
    button_remove(0);
    mouse_hide();
    WindowRecord& w = windows_[handle];
    restore_screen_area(w.row1 - 1, w.col1 - 1, w.under);
    w.under.clear();
    w.image.clear();
    w.handle = -1;
    stack_.pop_back();
    if (!stack_.empty()) {
        current_ = stack_.back();
        shadow_draw();
    } else {
        current_ = 0;
    }
    mouse_show();
}

// Lifts the windows above h off the screen top first, then h itself, puts
// the others back in their order one place lower, and h on top of them.
void Toolkit::bring_to_top(int handle) {
    shadow_remove();
    const auto frame = [this](WindowRecord& w) {
        return save_screen_area(w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1);
    };
    const size_t pos = std::find(stack_.begin(), stack_.end(), handle) - stack_.begin();
    for (size_t i = stack_.size() - 1; i > pos; --i) {
        WindowRecord& w = windows_[stack_[i]];
        w.image = frame(w);
        restore_screen_area(w.row1 - 1, w.col1 - 1, w.under);
    }
    WindowRecord& h = windows_[handle];
    h.image = frame(h);
    restore_screen_area(h.row1 - 1, h.col1 - 1, h.under);
    for (size_t i = pos + 1; i < stack_.size(); ++i) {
        WindowRecord& w = windows_[stack_[i]];
        // The raised window no longer lies beneath this one, so the old under copy is out of date
        // and is taken afresh before the window is drawn again.
        w.under = frame(w);
        restore_screen_area(w.row1 - 1, w.col1 - 1, w.image);
        w.image.clear();
        stack_[i - 1] = stack_[i];
    }
    // By now the other windows are back in place, so this copy includes whatever parts of them the
    // raised window will cover.
    h.under = frame(h);
    restore_screen_area(h.row1 - 1, h.col1 - 1, h.image);
    h.image.clear();
    stack_.back() = handle;
    current_ = handle;
    shadow_draw();
}

// The current window's shadow: a strip right of the frame and one below it,
// one row lower and two columns further right, in dark grey over the
// characters beneath.
void Toolkit::shadow_draw() {
    const WindowRecord* w = current_record();
    if (!w) return;
    // e is the number of extra columns in the right strip, which starts at col2 + 2, just past the
    // frame. With col2 = 77 the strip takes columns 79 and 80, with 78 only column 80. With 79
    // there is no right strip, and -1 makes the bottom strip end at column 80.
    const int e = w->col2 < 78 ? 1 : w->col2 == 78 ? 0 : -1;
    if (w->col2 < 79) {
        shadowRight_ = save_screen_area(w->row1, w->col2 + 2, w->row2 + 1, w->col2 + 2 + e);
        colour_screen_area(w->row1, w->col2 + 2, w->row2 + 1, w->col2 + 2 + e, shadowAttribute);
    }
    if (w->row2 < 24) {
        shadowBottom_ = save_screen_area(w->row2 + 2, w->col1 + 1, w->row2 + 2, w->col2 + 2 + e);
        colour_screen_area(w->row2 + 2, w->col1 + 1, w->row2 + 2, w->col2 + 2 + e, shadowAttribute);
    }
}

// The limits 79 and 24 must match those in shadow_draw, or a strip would be restored that was not
// saved, or left behind. The strips' sizes come from the snapshots themselves.
void Toolkit::shadow_remove() {
    const WindowRecord* w = current_record();
    if (!w) return;
    if (w->col2 < 79) restore_screen_area(w->row1, w->col2 + 2, shadowRight_);
    if (w->row2 < 24) restore_screen_area(w->row2 + 2, w->col1 + 1, shadowBottom_);
    shadowRight_.clear();
    shadowBottom_.clear();
}

void Toolkit::title_draw(const WindowRecord& w) {
    const std::string title = trimRight(w.title);
    if (title.empty()) return;
    const int width = w.col2 - w.col1 + 1;
    const int length = static_cast<int>(title.size());
    const std::string text = " " + title + " ";
    const int attribute = attribute_of(w.accent_colour, w.fill_back);
    mouse_hide();
    // The title is centred with a blank on each side, and an odd spare cell goes to the right.
    // With width 20 and length 4, the blank goes to col1 + 7 and the title to col1 + 8 through
    // col1 + 11, leaving 8 cells either side. A title too long for this starts at col1 and is cut,
    // so the frame corners survive.
    if (length + 2 < width) {
        const int col = w.col1 + static_cast<int>(std::floor(width / 2.0 - length / 2.0)) - 1;
        put_text(w.row1 - 1, col, text, attribute);
    } else {
        put_text(w.row1 - 1, w.col1, text.substr(0, width), attribute);
    }
    mouse_show();
}

int Toolkit::window_width(int handle) const {
    return is_open(handle) ? windows_[handle].col2 - windows_[handle].col1 + 1 : 0;
}

int Toolkit::window_height(int handle) const {
    return is_open(handle) ? windows_[handle].row2 - windows_[handle].row1 + 1 : 0;
}

// The position is window-relative and is limited to 16 bits, not to the interior. A column past
// the right edge leaves write_run no room, so it writes nothing.
void Toolkit::window_set_cursor(int row, int col) {
    WindowRecord* w = current_record();
    if (!w) return;
    w->print_row = int16(row);
    w->print_col = int16(col);
}

void Toolkit::window_set_text_colours(int fore, int back) {
    WindowRecord* w = current_record();
    if (!w) return;
    w->text_fore = fore;
    w->text_back = back;
}

// One line down; below the last interior row the interior scrolls up.
void Toolkit::new_line(WindowRecord& w) {
    ++w.print_row;
    const int height = w.row2 - w.row1 + 1;
    if (w.print_row > height) {
        scroll_screen_area(w.row1, w.col1, w.row2, w.col2, 1, w.fill_back);
        w.print_row = height;
    }
}

// Writes as much of text as the room left on the current line takes.
void Toolkit::write_run(const WindowRecord& w, const std::string& text) {
    // In a window 10 wide with print_col 8, room is 3. A print_col of width + 1 means a full line
    // and gives 0.
    const int room = w.col2 - w.col1 + 1 - w.print_col + 1;
    if (room <= 0) return;
    put_text(w.row1 + w.print_row - 1, w.col1 + w.print_col - 1, text.substr(0, room),
             attribute_of(w.text_fore, w.text_back));
}

// Modes 2 and 3 (negative: the line does not advance at the end): the text
// goes on over as many lines as it needs, broken anywhere or at spaces.
void Toolkit::write_wrapped(WindowRecord& w, int mode, std::string_view text, bool atSpaces) {
    const int width = w.col2 - w.col1 + 1;
    while (!text.empty()) {
        // Room may be 0 when the cursor is past the right edge. Then nothing is written, and the
        // move to column 1 of the next line gives the following round at least one cell, so the
        // loop always gets on.
        const size_t room = std::max(width - w.print_col + 1, 0);
        if (text.size() > room) {
            size_t n = room;
            if (atSpaces) {
                // The line ends after the last blank that fits: "one two three" in 10 columns
                // gives "one two " and then "three". A word with no blank before it in the room is
                // broken at the edge.
                const size_t space = text.substr(0, room).rfind(' ');
                if (space != std::string_view::npos) n = space + 1;
            }
            write_run(w, std::string(text.substr(0, n)));
            text.remove_prefix(n);
            // When only blanks remain the search finds nothing, and the limit to the text's size
            // then removes them all instead of running past the end.
            if (atSpaces) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            w.print_col = 1;
            new_line(w);
        } else {
            write_run(w, std::string(text));
            if (mode < 0)
                w.print_col = std::min(w.print_col + static_cast<int>(text.size()), width + 1);
            else
                new_line(w);
            text = {};
        }
    }
}

// Mode 1 cuts the text at the right edge and ends the line, even for an empty text; -1 does the
// same but leaves the cursor behind the text. Mode 4 places the text by the window's width and
// ignores print_col. Other values outside the wrapping modes write nothing.
void Toolkit::window_write_text(int mode, const std::string& text) {
    WindowRecord* w = current_record();
    if (!w) return;
    const int width = w->col2 - w->col1 + 1;
    const int length = static_cast<int>(text.size());
    mouse_hide();
    switch (mode) {
        case 1:
            write_run(*w, text);
            w->print_col = 1;
            new_line(*w);
            break;
        case -1:
            write_run(*w, text);
            // The text may have been cut, so the cursor stops at width + 1: 5 characters from
            // column 8 of 10 show 3 and leave it at 11, not 13.
            w->print_col = std::min(w->print_col + length, width + 1);
            break;
        case 2:
        case -2:
            write_wrapped(*w, mode, text, false);
            break;
        case 3:
        case -3:
            write_wrapped(*w, mode, text, true);
            break;
        case 4: {
            const int row = w->row1 + w->print_row - 1;
            const int attribute = attribute_of(w->text_fore, w->text_back);
            if (length < width) {
                const double col = (w->col1 - 1) + std::floor(width / 2.0 + 0.9) - length / 2.0;
                put_text(row, static_cast<int>(std::nearbyint(col)), text, attribute);
            } else {
                put_text(row, w->col1, text.substr(0, width), attribute);
            }
            w->print_col = 1;
            new_line(*w);
            break;
        }
        default:
            break;
    }
    mouse_show();
}

void Toolkit::window_draw_rule(int row) {
    const WindowRecord* w = current_record();
    if (!w) return;
    const int width = w->col2 - w->col1 + 1;
    if (row < 1 || row > w->row2 - w->row1 + 1) return;
    const std::string f = frame_string(w->frame_code);
    // The rule is two cells wider than the interior because its joints replace the frame's side
    // characters. A window without frame lines has a blank at position 10 and gets a plain single
    // line of the same length.
    const std::string rule =
        f[10] == ' ' ? std::string(width + 2, '\xC4') : f[9] + std::string(width, f[10]) + f[11];
    mouse_hide();
    put_text(w->row1 + row - 1, w->col1 - 1, rule, attribute_of(w->fill_fore, w->fill_back));
    mouse_show();
}

void Toolkit::window_draw_box(int row1, int col1, int row2, int col2) {
    const WindowRecord* w = current_record();
    if (!w) return;
    // Limiting the values first keeps the sums with the window's position from overflowing.
    // Relative (1, 1) becomes the interior's top-left cell.
    row1 = int16(row1);
    col1 = int16(col1);
    row2 = int16(row2);
    col2 = int16(col2);
    draw_frame_box(w->row1 + row1 - 1, w->col1 + col1 - 1, w->row1 + row2 - 1, w->col1 + col2 - 1,
                   w->fill_fore, w->fill_back, "", false);
}

}  // namespace ui
