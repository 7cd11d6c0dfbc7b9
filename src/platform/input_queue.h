#pragma once
// The input events waiting for the program, in arrival order, held as the
// PC's keyboard buffer held keys: at most 15 wait, and one beyond them is
// dropped.
//
// A key, an Alt press and a mouse button press each take one of the 15
// places. The release of a kept press (Alt up, a mouse button let go) takes
// none and is always kept, so that the program never sees Alt or a button
// held for good; the release of a dropped press is dropped with it. Pointer
// movement takes no place either: a movement arriving while one waits at the
// end of the queue replaces it.

#include <cstddef>
#include <deque>

#include "platform/console.h"

namespace platform {

class InputQueue {
  public:
    static constexpr int places = 15;

    // Adds the event. False when it was dropped because every place is taken.
    bool push(const InputEvent& event);
    // The event at the head, or nullptr when none waits. Stays valid until
    // pop(), whatever is pushed meanwhile.
    const InputEvent* front() const { return waiting_.empty() ? nullptr : &waiting_.front().event; }
    void pop();
    bool empty() const { return waiting_.empty(); }
    // The events held, releases and movements among them.
    size_t size() const { return waiting_.size(); }

  private:
    enum class Role { Place, Release, Movement };
    struct Waiting {
        InputEvent event;
        Role role;
    };

    bool pushMouse(const InputEvent& event);
    bool keep(const InputEvent& event, Role role);

    std::deque<Waiting> waiting_;
    int placesTaken_ = 0;
    // Alt and the buttons as the program has them once it has taken every
    // event kept so far.
    bool altHeld_ = false;
    bool left_ = false;
    bool right_ = false;
};

}  // namespace platform
