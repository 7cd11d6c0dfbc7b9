// The mouse step of the dialog loop. Each run builds a press list and a
// release list of hot spots. While the left button is held, the first press
// entry under the pointer acts, by the kind of its target; once the button is
// released after such a press, the first release entry under the pointer
// does, or else another window under it. A press on a hot area or a scroll
// bar goes on acting while the button is held, from one run of the loop to
// the next: a drag follows the pointer at once, and a press that stays
// repeats as held keys do.

#include <chrono>

#include "ui/text_fit.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

// The first entry of a hot-spot list whose rectangle holds the cell.
template <class Spot>
const Spot* spot_at(const std::vector<Spot>& list, int row, int col) {
    for (const Spot& s : list)
        if (row >= s.row1 && row <= s.row2 && col >= s.col1 && col <= s.col2) return &s;
    return nullptr;
}

// The typematic pace of a held press: the first repeat, then each next one.
constexpr platform::Nanoseconds repeatDelay = std::chrono::milliseconds(500);
constexpr platform::Nanoseconds repeatInterval = std::chrono::milliseconds(100);

// Whether a press on the entry acts again while it is held.
template <class Spot>
bool repeats(const Spot& spot) {
    return spot.kind == ButtonKind::HotArea || spot.kind == ButtonKind::VerticalScrollBar ||
           spot.kind == ButtonKind::HorizontalScrollBar;
}

}  // namespace

// The press and release lists of the current window: the close box, then its
// buttons and then its fields in table order.
void Toolkit::hot_spots_build(DialogRun& run) {
    const WindowRecord& w = *current_record();
    const auto add = [](std::vector<HotSpot>& list, const HotSpot& spot) {
        if (static_cast<int>(list.size()) < maxHotSpots) list.push_back(spot);
    };
    if (frame_string(w.frame_code)[0] == '=')
        add(run.release,
            {w.row1 - 1, w.row1 - 1, w.col1 - 1, w.col1 - 1, HotSpotAction::CloseBox, current_, 0});
    for (const ButtonRecord& b : buttons_) {
        if (b.window != current_) continue;
        const int r1 = w.row1 + b.row1 - 1, r2 = w.row1 + b.row2 - 1;
        const int c1 = w.col1 + b.col1 - 1, c2 = w.col1 + b.col2 - 1;
        switch (b.kind) {
            case ButtonKind::Command:
            case ButtonKind::CheckBox:
            case ButtonKind::Option: {
                const int end = c1 + static_cast<int>(trimRight(b.label).size()) + 3;
                add(run.press, {r1, r1, c1, end, HotSpotAction::Button, b.handle, b.kind});
                add(run.release, {r1, r1, c1, end, HotSpotAction::Button, b.handle, b.kind});
                break;
            }
            case ButtonKind::HotArea:
                add(run.press, {r1, r2, c1, c2, HotSpotAction::Button, b.handle, b.kind});
                break;
            case ButtonKind::ReleaseArea:
                add(run.release, {r1, r2, c1, c2, HotSpotAction::Button, b.handle, b.kind});
                break;
            case ButtonKind::VerticalScrollBar:
                add(run.press, {r1, r2, c1, c1, HotSpotAction::Button, b.handle, b.kind});
                break;
            case ButtonKind::HorizontalScrollBar:
                add(run.press, {r1, r2, c1, c2, HotSpotAction::Button, b.handle, b.kind});
                break;
            default:
                break;
        }
    }
    for (const FieldRecord& f : fields_) {
        if (f.window != current_) continue;
        const int row = w.row1 + f.row - 1, col = w.col1 + f.col - 1;
        add(run.press, {row, row, col, col + f.width, HotSpotAction::EditField, f.handle, 0});
    }
}

// Waits while a mouse button is held until the next mouse event is at the
// head of the input. Keys that come first are kept for the keyboard read.
void Toolkit::mouse_wait_during_press() {
    for (;;) {
        const platform::InputEvent* head = console_.peek();
        if (!head) {
            present_if_changed();
            console_.waitForInput();
        } else if (head->kind == platform::InputKind::Mouse) {
            return;
        } else {
            deferred_.push_back(*head);
            take_input();
        }
    }
}

void Toolkit::pressed_restore(DialogRun& run) {
    if (run.pressedButton == 0) return;
    if (ButtonRecord* b = find_button(run.pressedButton)) {
        b->state = run.pressedPrevious;
        button_draw(*b);
    }
    run.pressedButton = 0;
}

void Toolkit::mouse_step(DialogRun& run) {
    int row = 0, col = 0;
    bool left = false, right = false;
    mouse_read(row, col, left, right);
    run.repeatDue.reset();
    if (!left) held_ = HeldPress{};
    // A press that has already given its event gives more only where it
    // repeats, and none after its release.
    if (!held_.reported)
        mouse_fresh_press(run, row, col, left);
    else if (held_.repeats && row != 1)
        held_press_repeat(run, row, col);
    pressed_restore(run);
    if (run.editField == 0 && run.cursorPlace)
        text_locate(run.cursorPlace->first, run.cursorPlace->second);
}

// While the button is held, the entry under the pointer acts until one gives
// an event; after a release, the release entry under the pointer.
void Toolkit::mouse_fresh_press(DialogRun& run, int row, int col, bool left) {
    bool right = false;
    bool pressed = false;
    while (left && row != 1 && !run.eventSet) {
        pressed = true;
        mouse_press(run, row, col);
        if (run.eventSet) return held_press_begin(run, row, col);
        mouse_wait_during_press();
        mouse_read(row, col, left, right);
    }
    if (pressed && !left && row != 1 && !run.eventSet) mouse_release(run, row, col);
}

// The press gave its event: while held, it repeats if it was on a hot area
// or a scroll bar, the first time after the typematic delay.
void Toolkit::held_press_begin(const DialogRun& run, int row, int col) {
    const HotSpot* spot = spot_at(run.press, row, col);
    held_ = {.reported = true,
             .repeats = spot && repeats(*spot),
             .row = row,
             .col = col,
             .due = console_.clock().now() + repeatDelay};
}

// A held press that repeats: the repeating entry under the pointer acts at
// once in another cell, as a new press, and again whenever the repeat is due
// in the same one. Until then the loop's wait ends when it is due; off such
// entries there is nothing to wait for.
void Toolkit::held_press_repeat(DialogRun& run, int row, int col) {
    const bool moved = row != held_.row || col != held_.col;
    held_.row = row;
    held_.col = col;
    const HotSpot* spot = spot_at(run.press, row, col);
    if (!spot || !repeats(*spot)) return;
    const platform::Nanoseconds now = console_.clock().now();
    if (!moved && now < held_.due) {
        run.repeatDue = held_.due;
        return;
    }
    mouse_press(run, row, col);
    held_.due = now + (moved ? repeatDelay : repeatInterval);
}

// ---- The press ----

// One look at a held press. Off every entry, a pressed command button goes
// back to its look.
void Toolkit::mouse_press(DialogRun& run, int row, int col) {
    const HotSpot* spot = spot_at(run.press, row, col);
    if (!spot) return pressed_restore(run);
    if (spot->action == HotSpotAction::EditField) return press_field(run, *spot);
    switch (spot->kind) {
        case ButtonKind::Command:
            return press_command_button(run, *spot);
        case ButtonKind::CheckBox:
        case ButtonKind::Option:
            return press_mark_button(*spot);
        case ButtonKind::HotArea:
            return press_hot_area(run, *spot, row, col);
        case ButtonKind::VerticalScrollBar:
        case ButtonKind::HorizontalScrollBar:
            return press_scroll_bar(run, *spot, row, col);
        default:
            return;
    }
}

// The field's event; a field being edited (not stepped, no focus button) is
// first drawn again from the edit text.
void Toolkit::press_field(DialogRun& run, const HotSpot& spot) {
    if (run.editField != 0 && run.kind != FieldKind::Stepped && run.focusButton == 0)
        edit_draw(run);
    EventDetails d;
    d.field = spot.id;
    event_set(run, DialogEvent::EditField, d);
}

// The pressed look (another command button's goes first), remembering the
// button's state; the text cursor onto the button. The event waits for the
// release.
void Toolkit::press_command_button(DialogRun& run, const HotSpot& spot) {
    if (run.pressedButton != spot.id) {
        pressed_restore(run);
        if (ButtonRecord* b = find_button(spot.id)) {
            run.pressedButton = b->handle;
            run.pressedPrevious = b->state;
            b->state = ButtonState::Pressed;
            button_draw(*b);
        }
    }
    text_locate(spot.row1, spot.col1 + 1);
}

// A check box or option button: the text cursor onto it until the release.
void Toolkit::press_mark_button(const HotSpot& spot) {
    text_locate(spot.row1, spot.col1 + 1);
}

// The area's event with the row and column inside it, counted from 1.
void Toolkit::press_hot_area(DialogRun& run, const HotSpot& spot, int row, int col) {
    pressed_restore(run);
    EventDetails d;
    d.button = spot.id;
    d.hotRow = row - spot.row1 + 1;
    d.hotCol = col - spot.col1 + 1;
    event_set(run, DialogEvent::Button, d);
}

// The bar's event with its result: an arrow at either end, otherwise the
// track position counted from 1.
void Toolkit::press_scroll_bar(DialogRun& run, const HotSpot& spot, int row, int col) {
    const bool vertical = spot.kind == ButtonKind::VerticalScrollBar;
    const int at = vertical ? row : col;
    const int first = vertical ? spot.row1 : spot.col1;
    const int last = vertical ? spot.row2 : spot.col2;
    EventDetails d;
    d.button = spot.id;
    d.scroll = at == first  ? ScrollResult::FirstArrow
               : at == last ? ScrollResult::SecondArrow
                            : at - first;
    event_set(run, DialogEvent::Button, d);
}

// ---- The release ----

void Toolkit::mouse_release(DialogRun& run, int row, int col) {
    if (const HotSpot* spot = spot_at(run.release, row, col)) {
        if (spot->action == HotSpotAction::Button)
            release_button(run, *spot);
        else
            release_close_box(run);
    } else if (current_record()->frame_code >= 0) {
        release_other_window(run, row, col);
    }
}

void Toolkit::release_button(DialogRun& run, const HotSpot& spot) {
    EventDetails d;
    d.button = spot.id;
    event_set(run, DialogEvent::Button, d);
}

void Toolkit::release_close_box(DialogRun& run) {
    event_set(run, DialogEvent::CloseBox, EventDetails{});
}

// Over a window that is not modal: the topmost other window whose frame
// holds the pointer.
void Toolkit::release_other_window(DialogRun& run, int row, int col) {
    for (int i = static_cast<int>(stack_.size()) - 2; i >= 0; --i) {
        const WindowRecord& o = windows_[stack_[i]];
        if (row >= o.row1 - 1 && row <= o.row2 + 1 && col >= o.col1 - 1 && col <= o.col2 + 1) {
            EventDetails d;
            d.otherWindow = o.handle;
            event_set(run, DialogEvent::OtherWindow, d);
            return;
        }
    }
}

}  // namespace ui
