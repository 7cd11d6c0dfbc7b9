/*
 * Feeds made-up input events through InputQueue and compares what is held afterwards with what
 * should be. Small builders make keys, Alt events and mouse events, which are joined into whole
 * sequences; describe() turns the drained and the expected events into text, so that a mismatch
 * can be read at a glance. A table of cases covers merging and dropping, and two further tests
 * cover the freeing of places and the bound under a long flood. Each case and test has a queue of
 * its own, so nothing carries over between them.
 */
#include "platform/input_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Events = std::vector<InputEvent>;

InputEvent key(char character) {
    InputEvent e;
    e.key = std::string(1, character);
    return e;
}
const InputEvent altDown = eventOf(InputKind::AltDown);
const InputEvent altUp = eventOf(InputKind::AltUp);
// The row is the same for every event, so mouse events here differ by column and left button
// alone, the two fields describe() prints.
InputEvent mouse(int column, bool left) {
    InputEvent e = eventOf(InputKind::Mouse);
    e.row = 5;
    e.column = column;
    e.left = left;
    return e;
}

Events keys(const std::string& text) {
    Events events;
    for (char c : text) events.push_back(key(c));
    return events;
}
// Extends its own copy of the left side, so the parts being joined stay as they were. A braced
// list cannot be an operand of +, which is why the cases spell out Events{...}.
Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A drag with the left button from column 1 to `to`, without its press.
Events dragTo(int to) {
    Events events;
    // Starts at column 2 because the press is at column 1: dragTo(9) gives 8 movements,
    // dragTo(100) gives 99.
    for (int column = 2; column <= to; ++column) events.push_back(mouse(column, true));
    return events;
}

// Keys appear bare and everything else in brackets: Alt+f reads "[AltDown]f[AltUp]", and a left
// press in column 1 reads "[Mouse 1 L]".
std::string describe(const Events& events) {
    std::string out;
    for (const auto& e : events) {
        switch (e.kind) {
            case InputKind::AltDown:
                out += "[AltDown]";
                break;
            case InputKind::AltUp:
                out += "[AltUp]";
                break;
            case InputKind::Mouse:
                out += "[Mouse " + std::to_string(e.column) + (e.left ? " L" : "") + "]";
                break;
            case InputKind::Key:
                out += e.key;
                break;
        }
    }
    return out;
}

// Exactly InputQueue::places keys, so that after pushing them the next key or press finds the
// queue full.
const std::string fifteen = "abcdefghijklmno";

// The drop counts can be worked out from the places. A left press on a full queue goes with its 8
// movements, 1 + 8 = 9, while the release is held as a movement. After 14 keys an Alt press takes
// the last place, so only the letter is dropped. When the Alt press itself finds no place, it and
// the letter count 2; the release vanishes too but is not counted.
TEST(InputQueueTest, HoldsFifteenKeysMergesMovementAndKeepsReleasesOfKeptPresses) {
    struct Case {
        const char* name;
        Events pushed;
        Events waiting;
        int dropped;  // pushes that found every place taken
    } cases[] = {
        {"a few keys", keys("abc"), keys("abc"), 0},
        {"100 keys keep the first 15", keys(fifteen + std::string(85, 'z')), keys(fifteen), 85},
        {"a drag merges its movement",
         Events{mouse(1, true)} + dragTo(100) + Events{mouse(100, false)},
         {mouse(1, true), mouse(100, true), mouse(100, false)},
         0},
        {"movement after a key is not merged across it",
         {mouse(1, false), mouse(2, false), key('a'), mouse(3, false), mouse(4, false)},
         {mouse(2, false), key('a'), mouse(4, false)},
         0},
        {"presses take places", keys("abcdefghijklmn") + Events{mouse(1, true), key('z')},
         keys("abcdefghijklmn") + Events{mouse(1, true)}, 1},
        {"the release of a kept press is kept when full",
         Events{mouse(1, true)} + keys("abcdefghijklmn") + Events{mouse(1, false)},
         Events{mouse(1, true)} + keys("abcdefghijklmn") + Events{mouse(1, false)}, 0},
        {"a press beyond the places goes with its drag; its release is a movement",
         keys(fifteen) + Events{mouse(1, true)} + dragTo(9) + Events{mouse(9, false)},
         keys(fifteen) + Events{mouse(9, false)}, 9},
        {"Alt+letter takes two places", keys("abcdefghijklm") + Events{altDown, key('f'), altUp},
         keys("abcdefghijklm") + Events{altDown, key('f'), altUp}, 0},
        {"Alt held beyond the last place is let go",
         keys("abcdefghijklmn") + Events{altDown, key('f'), altUp},
         keys("abcdefghijklmn") + Events{altDown, altUp}, 1},
        {"an Alt press beyond the places goes with its release",
         keys(fifteen) + Events{altDown, key('f'), altUp}, keys(fifteen), 2},
    };
    for (const Case& c : cases) {
        InputQueue queue;
        int dropped = 0;
        for (const InputEvent& event : c.pushed) dropped += queue.push(event) ? 0 : 1;
        Events waiting;
        // front() points into the queue and is good only until pop(), so the event is copied out
        // before the loop's step removes it.
        for (; !queue.empty(); queue.pop()) waiting.push_back(*queue.front());
        EXPECT_EQ(describe(waiting), describe(c.waiting)) << c.name;
        EXPECT_EQ(dropped, c.dropped) << c.name;
    }
}

TEST(InputQueueTest, ATakenKeyFreesItsPlace) {
    InputQueue queue;
    for (const InputEvent& event : keys(fifteen)) queue.push(event);
    EXPECT_FALSE(queue.push(key('p')));
    // Takes 'a', which leaves 14 keys. 'q' then fills the fifteenth place, 'r' is refused, and 'b'
    // has become the head.
    queue.pop();
    EXPECT_TRUE(queue.push(key('q')));
    EXPECT_FALSE(queue.push(key('r')));
    EXPECT_EQ(queue.size(), 15u);
    EXPECT_EQ(queue.front()->key, "b");
}

TEST(InputQueueTest, AFloodOfEveryKindHoldsAFewDozenEventsAtMost) {
    // Each kept release follows a kept press and each movement follows
    // another event: the 15 places bound everything held, also while the
    // program takes an event now and then.
    const Events round{key('a'),       altDown,         key('f'),        altUp,   mouse(1, true),
                       mouse(2, true), mouse(2, false), mouse(3, false), key('b')};
    InputQueue queue;
    size_t largest = 0;
    for (int i = 0; i < 100000; ++i) {
        for (const InputEvent& event : round) queue.push(event);
        // Measured between the pushes and the pops, when the queue is at its fullest.
        largest = std::max(largest, queue.size());
        queue.pop();
        queue.pop();
    }
    // The bound is 45 events. Each round pushes 9 and takes 2, so a queue that neither merged nor
    // dropped would end near 700000.
    EXPECT_LE(largest, 3u * InputQueue::places);
}

}  // namespace
}  // namespace platform
