// The mouse driver and its calls. The driver is emulated on the console's
// mouse events: positions in units of 8 per cell, a hide counter for the
// pointer, and movement limits.

#include <algorithm>
#include <cmath>

#include "ui/toolkit.h"

namespace ui {

// The first call, whatever its function, settles whether a mouse is present. Without one, this and
// later calls return with the four arguments as they came in, so callers must preset them to
// values that read as idle.
void Toolkit::mouse_driver_call(int& ax, int& bx, int& cx, int& dx) {
    const bool first = !mouseChecked_;
    if (first && !console_.mouseAvailable()) {
        mousePresent_ = false;
        mouseChecked_ = true;
        return;
    }
    if (!mousePresent_ && !first) return;
    mouse_interrupt(ax, bx, cx, dx);
    if (first) {
        // A reset comes back with ax at -1, and the other functions leave their nonzero number in
        // ax, so a first call that is not a reset also counts the mouse as present.
        mousePresent_ = ax != 0;
        mouseChecked_ = true;
    }
}

// The driver functions the toolkit uses: 0 reset, 1 show, 2 hide, 3 position
// and buttons, 7 and 8 horizontal and vertical limits.
void Toolkit::mouse_interrupt(int& ax, int& bx, int& cx, int& dx) {
    switch (ax) {
        case 0:
            mouse_ = MouseDriver{};
            ax = -1;  // driver installed
            bx = 2;   // two buttons
            break;
        case 1:
            // The level stops at 0, so surplus shows are not saved up against a later hide.
            if (mouse_.hideLevel > 0) --mouse_.hideLevel;
            break;
        case 2:
            ++mouse_.hideLevel;
            break;
        case 3: {
            present_if_changed();
            const platform::InputEvent* head = console_.peek();
            keyReadsWithoutMouseRead_ = 0;
            // One call takes at most one event, and only from the head of the queue. A key waiting
            // there stays for the keyboard, and the previous mouse state is reported again.
            if (head && head->kind == platform::InputKind::Mouse) {
                apply_mouse_event(*head);
                take_input();
            }
            bx = (mouse_.left ? 1 : 0) | (mouse_.right ? 2 : 0);
            // Limits shape only the reported position; mouse_ keeps the real cell, so widening
            // them later brings it back.
            cx = std::clamp((mouse_.col - 1) * 8, mouse_.xMin, mouse_.xMax);
            dx = std::clamp((mouse_.row - 1) * 8, mouse_.yMin, mouse_.yMax);
            break;
        }
        case 7:
            // Ordering the pair lets callers swap the ends and keeps the lower bound valid for
            // std::clamp.
            mouse_.xMin = std::min(cx, dx);
            mouse_.xMax = std::max(cx, dx);
            break;
        case 8:
            mouse_.yMin = std::min(cx, dx);
            mouse_.yMax = std::max(cx, dx);
            break;
        default:
            break;
    }
}

void Toolkit::mouse_reset() {
    int ax = 0, bx = 0, cx = 0, dx = 0;
    mouse_driver_call(ax, bx, cx, dx);
}

void Toolkit::mouse_show() {
    int ax = 1, bx = 0, cx = 0, dx = 0;
    mouse_driver_call(ax, bx, cx, dx);
}

void Toolkit::mouse_hide() {
    int ax = 2, bx = 0, cx = 0, dx = 0;
    mouse_driver_call(ax, bx, cx, dx);
}

void Toolkit::apply_mouse_event(const platform::InputEvent& event) {
    mouse_.row = std::clamp(event.row, 1, platform::screenRows);
    mouse_.col = std::clamp(event.column, 1, platform::screenColumns);
    mouse_.left = event.left;
    mouse_.right = event.right;
}

void Toolkit::mouse_read(int& row, int& col, bool& left, bool& right) {
    // The zeros are the answer when there is no mouse: row 1, column 1, no button down.
    int ax = 3, bx = 0, cx = 0, dx = 0;
    mouse_driver_call(ax, bx, cx, dx);
    // Limits set directly through the driver need not be multiples of 8, so the nearest cell is
    // taken: 100 / 8 = 12.5 rounds to 13, giving cell 14.
    row = static_cast<int>(std::lround(dx / 8.0)) + 1;
    col = static_cast<int>(std::lround(cx / 8.0)) + 1;
    left = (bx & 1) != 0;
    right = (bx & 2) != 0;
}

void Toolkit::mouse_confine(int row1, int col1, int row2, int col2) {
    row1 = int16(row1);
    col1 = int16(col1);
    row2 = int16(row2);
    col2 = int16(col2);
    // Both corners are inclusive: columns 10 to 60 become 72 to 472.
    int ax = 7, bx = 0, cx = (col1 - 1) * 8, dx = (col2 - 1) * 8;
    mouse_driver_call(ax, bx, cx, dx);
    ax = 8;
    bx = 0;
    cx = (row1 - 1) * 8;
    dx = (row2 - 1) * 8;
    mouse_driver_call(ax, bx, cx, dx);
}

}  // namespace ui
