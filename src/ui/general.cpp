// Screen and keyboard primitives: the text output path, rectangles of video
// memory, frame boxes, scrolling, the keyboard read and the shift state.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/toolkit.h"

namespace ui {

namespace {

// Corners, edges and fill of the single-line frame.
const std::string defaultFrame = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9";

// Rows and columns count from 1, so the last row and column are themselves valid.
bool on_screen(int row, int col) {
    return row >= 1 && row <= platform::screenRows && col >= 1 && col <= platform::screenColumns;
}

}  // namespace

Toolkit::Toolkit(platform::Console& console) : console_(console) {
    toolkit_reset();
}

// Out-of-range positions go to the nearest edge instead of being refused. text_print relies on
// this: it checks the column as it goes but uses the cursor row unchecked.
void Toolkit::text_locate(int row, int col) {
    screen_.cursorRow = std::clamp(row, 1, platform::screenRows);
    screen_.cursorColumn = std::clamp(col, 1, platform::screenColumns);
}

void Toolkit::text_colours(int fore, int back) {
    textAttribute_ = attribute_of(fore, back);
}

// Text neither wraps nor scrolls; what passes the last column is dropped. After filling that
// column the cursor stays on it, so a further print overwrites that cell.
void Toolkit::text_print(const std::string& text) {
    int col = screen_.cursorColumn;
    for (char ch : text) {
        if (col > platform::screenColumns) break;
        screen_.at(screen_.cursorRow, col) = {static_cast<uint8_t>(ch),
                                              static_cast<uint8_t>(textAttribute_)};
        ++col;
    }
    screen_.cursorColumn = std::min(col, platform::screenColumns);
}

void Toolkit::text_clear() {
    screen_.cells.fill({' ', static_cast<uint8_t>(textAttribute_)});
    text_locate(1, 1);
}

void Toolkit::cursor_show(bool visible) {
    screen_.cursorVisible = visible;
}

void Toolkit::beep() {
    console_.bell();
}

void Toolkit::tone(int hertz, int milliseconds) {
    console_.tone(hertz, milliseconds);
}

// Writes text at (row, col) in the given attribute through the text path;
// cells off the screen are skipped.
void Toolkit::put_text(int row, int col, const std::string& text, int attribute) {
    // The row is tested here because text_locate would move an outside row to the nearest edge and
    // the text would appear there.
    if (row < 1 || row > platform::screenRows) return;
    std::string visible = text;
    if (col < 1) {
        // With col -2 the columns -2, -1 and 0 are off the screen, so 1 - col = 3 characters are
        // cut and the rest starts in column 1. Text of three characters or fewer has nothing left
        // to show.
        if (static_cast<int>(visible.size()) <= 1 - col) return;
        visible.erase(0, 1 - col);
        col = 1;
    }
    if (col > platform::screenColumns) return;
    // The attribute stays current after the call, and the cursor stays behind the text.
    textAttribute_ = attribute;
    text_locate(row, col);
    text_print(visible);
}

void Toolkit::present_if_changed() {
    if (!presented_ || !(*presented_ == screen_)) {
        console_.present(screen_);
        presented_ = screen_;
    }
}

// Callers compare this count before and after a read, as the menu does, to learn whether input was
// consumed and whether to wait for more.
void Toolkit::take_input() {
    console_.pop();
    ++inputTaken_;
}

// Takes at most one non-mouse event. An empty result does not mean that no input is left: it also
// stands for a change of Alt or for a mouse event left at the head.
std::string Toolkit::keyboard_read() {
    present_if_changed();
    platform::InputEvent event;
    if (!deferred_.empty()) {
        event = deferred_.front();
        deferred_.pop_front();
    } else {
        // An Esc typed a moment ago counts, also in checks that never wait.
        const platform::InputEvent* head = console_.peekWaitingOutEsc();
        // Decided before the count goes up, so a first key read with the count at 0 still leaves
        // the mouse event alone, while the next one passes over it. The cap at 2 keeps the count
        // from growing without end.
        const bool passOverMouse =
            keyReadsWithoutMouseRead_ > 0 || (mouseChecked_ && !mousePresent_);
        keyReadsWithoutMouseRead_ = std::min(keyReadsWithoutMouseRead_ + 1, 2);
        while (head && head->kind == platform::InputKind::Mouse) {
            // Left for the mouse read, unless nothing else would ever take it.
            if (!passOverMouse) return "";
            apply_mouse_event(*head);
            take_input();
            head = console_.peek();
        }
        if (!head) return "";
        // Copied first, because head points to the event that take_input is about to pop.
        event = *head;
        take_input();
    }
    switch (event.kind) {
        case platform::InputKind::AltDown:
            altDown_ = true;
            return "";
        case platform::InputKind::AltUp:
            altDown_ = false;
            return "";
        default:
            return event.key;
    }
}

// The screen is shown before blocking, so the user sees what is being asked. A deferred event
// already counts as input and ends the wait at once.
void Toolkit::wait_for_input() {
    present_if_changed();
    if (deferred_.empty()) console_.waitForInput();
}

// The snapshot holds width - 1 and height - 1 in one byte each, then character and attribute for
// each cell, row by row. A bad rectangle gives an empty snapshot, which restore_screen_area
// ignores.
ScreenSnapshot Toolkit::save_screen_area(int row1, int col1, int row2, int col2) {
    if (row1 < 1 || row2 > platform::screenRows || col1 < 1 || col2 > platform::screenColumns ||
        row2 < row1 || col2 < col1)
        return {};
    const int width = col2 - col1 + 1;
    const int height = row2 - row1 + 1;
    ScreenSnapshot snapshot;
    snapshot.reserve(height * width * 2 + 2);
    snapshot += static_cast<char>(width - 1);
    snapshot += static_cast<char>(height - 1);
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            snapshot += static_cast<char>(screen_.at(r, c).character);
            snapshot += static_cast<char>(screen_.at(r, c).attribute);
        }
    }
    return snapshot;
}

// The top left corner must be on the screen or nothing is drawn; only an overhang to the right or
// below is cut.
void Toolkit::restore_screen_area(int row, int col, const ScreenSnapshot& snapshot) {
    if (!on_screen(row, col) || snapshot.size() < 2) return;
    const int width = static_cast<uint8_t>(snapshot[0]) + 1;
    const int height = static_cast<uint8_t>(snapshot[1]) + 1;
    size_t at = 2;
    // Cells that would lie off the screen, or beyond what the snapshot holds,
    // are left out.
    for (int r = 0; r < height; ++r) {
        // The index moves on for cut cells too, so the next row still starts at its own data.
        for (int c = 0; c < width; ++c, at += 2) {
            if (at + 1 >= snapshot.size()) return;
            if (on_screen(row + r, col + c))
                screen_.at(row + r, col + c) = {static_cast<uint8_t>(snapshot[at]),
                                                static_cast<uint8_t>(snapshot[at + 1])};
        }
    }
}

void Toolkit::colour_screen_area(int row1, int col1, int row2, int col2, int attribute) {
    // The bounds are clamped to the screen, and a reversed rectangle runs no loop at all.
    for (int r = std::max(row1, 1); r <= std::min(row2, platform::screenRows); ++r)
        for (int c = std::max(col1, 1); c <= std::min(col2, platform::screenColumns); ++c)
            screen_.at(r, c).attribute = static_cast<uint8_t>(attribute);
}

void Toolkit::draw_frame_box(int row1, int col1, int row2, int col2, int fore, int back,
                             const std::string& frame, bool fill) {
    const std::string& f = frame.size() < 9 ? defaultFrame : frame;
    // The check below subtracts 2, which would overflow on an int close to INT_MIN, so the
    // coordinates go through int16 first.
    row1 = int16(row1);
    col1 = int16(col1);
    row2 = int16(row2);
    col2 = int16(col2);
    // The box needs at least three rows and columns, which also keeps width - 2 positive for the
    // strings below. Row 1 is refused. Returning before mouse_hide keeps hide and show paired.
    if (col1 > col2 - 2 || row1 > row2 - 2 || col1 < 1 || row1 < 2 ||
        col2 > platform::screenColumns || row2 > platform::screenRows)
        return;
    mouse_hide();
    const int width = col2 - col1 + 1;
    const int attribute = attribute_of(fore, back);
    put_text(row1, col1, f[0] + std::string(width - 2, f[1]) + f[2], attribute);
    put_text(row2, col1, f[6] + std::string(width - 2, f[7]) + f[8], attribute);
    for (int r = row1 + 1; r < row2; ++r) {
        if (fill) {
            put_text(r, col1, f[3] + std::string(width - 2, f[4]) + f[5], attribute);
        } else {
            // Only the two edge cells are written, so what stands between them survives.
            put_text(r, col1, std::string(1, f[3]), attribute);
            put_text(r, col2, std::string(1, f[5]), attribute);
        }
    }
    // The cursor is left on the first inner cell with the frame's attribute current, ready for
    // printing into the box.
    text_locate(row1 + 1, col1 + 1);
    mouse_show();
}

void Toolkit::scroll_screen_area(int row1, int col1, int row2, int col2, int lines, int colour) {
    // The corners may come in either order.
    if (row2 < row1) std::swap(row1, row2);
    if (col2 < col1) std::swap(col1, col2);
    if (row1 < 2 || row2 > platform::screenRows || col1 < 1 || col2 > platform::screenColumns)
        return;
    const int height = row2 - row1 + 1;
    if (lines <= 0 || lines > height) lines = height;  // 0 blanks the whole rectangle
    // Black text on the low three bits of the colour: 12 & 7 is 4, giving attribute 0x40.
    const platform::Cell blank{' ', static_cast<uint8_t>((colour & 7) * 16)};
    // Going from the top down, each source row is read before it is overwritten. With rows 3 to 5
    // and one line, row 3 takes row 4, row 4 takes row 5, and row 5 is blanked.
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c)
            screen_.at(r, c) = r + lines <= row2 ? screen_.at(r + lines, c) : blank;
    }
}

std::string Toolkit::alt_key_letter(const std::string& key) {
    // The two tables match by position, so an entry added to one needs its partner in the other.
    static const std::string letters = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
    static const int scanCodes[] = {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 16,  17, 18,
                                    19,  20,  21,  22,  23,  24,  25,  30,  31,  32,  33,  34, 35,
                                    36,  37,  38,  44,  45,  46,  47,  48,  49,  50,  130, 131};
    if (key.empty()) return "";
    // The cast matters for codes above 127, which a signed char would make negative. As only the
    // last byte counts, a plain "x" (120) would yield "1"; the menu therefore calls this only
    // while Alt is down.
    const int code = static_cast<uint8_t>(key.back());
    for (size_t i = 0; i < letters.size(); ++i)
        if (scanCodes[i] == code) return std::string(1, letters[i]);
    return "";
}

// Bit 3 is the only one tracked. Its state follows the Alt events that keyboard_read has taken, so
// it lags behind events still queued.
bool Toolkit::shift_key_down(int bit) {
    return bit == 3 && altDown_;
}

void Toolkit::set_fatal(std::function<void(const std::string&)> handler) {
    fatal_ = std::move(handler);
}

// Returns when a handler is set and itself returns, so callers must stop their own work
// afterwards, as the menu's placeTitle does. Without a handler the process exits with status 1.
void Toolkit::program_stop(const std::string& message) {
    present_if_changed();
    if (fatal_) {
        fatal_(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

}  // namespace ui
