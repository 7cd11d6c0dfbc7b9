/*
 * Gives each event a role, of which only Place counts against the limit. push picks the role from
 * the event and the held state of Alt and the buttons, keep enforces the limit, and pop frees the
 * place when its event leaves the head. A dropped press must not change that held state, or its
 * release would be kept without it.
 */
#include "platform/input_queue.h"

namespace platform {

bool InputQueue::push(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Key:
            return keep(event, Role::Place);
        case InputKind::AltDown:
            if (!keep(event, Role::Place)) return false;
            altHeld_ = true;
            return true;
        case InputKind::AltUp:
            if (altHeld_) keep(event, Role::Release);  // else its press was dropped
            altHeld_ = false;
            return true;
        case InputKind::Mouse:
            return pushMouse(event);
    }
    return true;
}

void InputQueue::pop() {
    if (waiting_.empty()) return;
    if (waiting_.front().role == Role::Place) --placesTaken_;
    waiting_.pop_front();
}

bool InputQueue::pushMouse(const InputEvent& event) {
    const bool released = (left_ && !event.left) || (right_ && !event.right);
    const bool pressed = (event.left && !left_) || (event.right && !right_);
    if (!released && !pressed) {
        if (!waiting_.empty() && waiting_.back().role == Role::Movement) {
            waiting_.back().event = event;
            return true;
        }
        return keep(event, Role::Movement);
    }
    // An event that lets one button go while pressing the other counts as a release, so it is kept
    // even with all 15 places taken.
    if (!keep(event, released ? Role::Release : Role::Place)) return false;
    left_ = event.left;
    right_ = event.right;
    return true;
}

bool InputQueue::keep(const InputEvent& event, Role role) {
    if (role == Role::Place) {
        if (placesTaken_ == places) return false;
        ++placesTaken_;
    }
    waiting_.push_back({event, role});
    return true;
}

}  // namespace platform
