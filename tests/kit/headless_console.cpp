/*
 * Feeds scripted input events to the program one at a time and keeps each screen it presents.
 * Events wait in script_ until pop takes them and counts them in taken_. Pauses and checkpoints
 * are stored as positions in that count, which lets them fall between events without being queued
 * themselves. Looking at the input first keeps a checkpoint screen that is due, then lets a quiet
 * time hide the script, and only then reaches the events.
 */
#include "kit/headless_console.h"

#include <algorithm>

namespace testkit {

void HeadlessConsole::pressKey(const std::string& key) {
    platform::InputEvent e;
    e.kind = platform::InputKind::Key;
    e.key = key;
    script_.push_back(e);
}

void HeadlessConsole::typeText(const std::string& text) {
    for (char c : text) pressKey(std::string(1, c));
}

void HeadlessConsole::altDown() {
    platform::InputEvent e;
    e.kind = platform::InputKind::AltDown;
    script_.push_back(e);
}

void HeadlessConsole::altUp() {
    platform::InputEvent e;
    e.kind = platform::InputKind::AltUp;
    script_.push_back(e);
}

void HeadlessConsole::mouse(int row, int column, bool left, bool right) {
    platform::InputEvent e;
    e.kind = platform::InputKind::Mouse;
    e.row = row;
    e.column = column;
    e.left = left;
    e.right = right;
    script_.push_back(e);
}

void HeadlessConsole::click(int row, int column) {
    mouse(row, column, true);
    mouse(row, column, false);
}

void HeadlessConsole::pause(platform::Nanoseconds quiet) {
    // Taken plus still queued gives a position that later pops do not shift: with 2 taken and 3
    // queued, the quiet time belongs after event 5.
    pauses_.emplace_back(taken_ + static_cast<int>(script_.size()), quiet);
}

void HeadlessConsole::pressKeyWhenWaiting(const std::string& key) {
    whenWaiting_.push_back(key);
}

std::string HeadlessConsole::rowText(int row) const {
    return text(row, 1, platform::screenColumns);
}

std::string HeadlessConsole::text(int row, int col1, int col2) const {
    return screenText(shown_, row, col1, col2);
}

int HeadlessConsole::screenWith(const std::string& text, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(screens_.size()); ++i) {
        if (screenShows(screens_[i], text)) return i;
    }
    return -1;
}

std::pair<int, int> HeadlessConsole::placeOf(const std::string& text) const {
    const int i = screenWith(text);
    return i >= 0 ? placeOnScreen(screens_[i], text) : std::pair(0, 0);
}

bool HeadlessConsole::shownInOrder(const std::vector<std::string>& texts) const {
    int at = 0;
    for (const std::string& t : texts) {
        at = screenWith(t, at);
        if (at < 0) return false;
    }
    return true;
}

void HeadlessConsole::keepCheckpointScreen() {
    // The count must equal the mark exactly, so popping past a mark without a peek or wait in
    // between leaves it, and the marks after it, without a screen.
    if (atMarks_.size() < marks_.size() && taken_ == marks_[atMarks_.size()])
        atMarks_.push_back(shown_);
}

// When the quiet time under way ends, if one is. A quiet time begins when
// the events queued before it have been taken.
std::optional<platform::Nanoseconds> HeadlessConsole::quietUntil() {
    while (!pauses_.empty() && pauses_.front().first <= taken_) {
        // The end is fixed at the first look after the earlier events are taken: a 300 ms pause
        // first seen at 200 ms ends at 500 ms. Later looks must not move it.
        if (!quietEnd_) quietEnd_ = clock_.now() + pauses_.front().second;
        if (clock_.now() < *quietEnd_) return quietEnd_;
        quietEnd_.reset();
        pauses_.pop_front();
    }
    return std::nullopt;
}

const platform::InputEvent* HeadlessConsole::peek() {
    keepCheckpointScreen();
    if (quietUntil()) return nullptr;
    return script_.empty() ? nullptr : &script_.front();
}

const platform::InputEvent* HeadlessConsole::peekWaitingOutEsc() {
    if (const platform::InputEvent* head = peek()) return head;
    releaseLoneEsc();
    return peek();
}

void HeadlessConsole::pop() {
    if (script_.empty()) return;
    script_.pop_front();
    ++taken_;
}

void HeadlessConsole::waitForInput() {
    keepCheckpointScreen();
    // Returns with the time passed but no event handed over, so the caller has to peek again.
    if (const auto end = quietUntil()) return clock_.sleepUntil(*end);
    // The held Esc goes ahead of the keys in whenWaiting_, which are used only when nothing else
    // is left.
    if (!script_.empty() || releaseLoneEsc()) return;
    if (whenWaiting_.empty()) throw ScriptExhausted();
    pressKey(whenWaiting_.front());
    whenWaiting_.pop_front();
}

void HeadlessConsole::waitForInputUntil(platform::Nanoseconds deadline) {
    keepCheckpointScreen();
    if (const auto end = quietUntil()) return clock_.sleepUntil(std::min(*end, deadline));
    // With no quiet time to pass, the deadline has no effect: the clock stands still and a used-up
    // script throws.
    waitForInput();
}

// The lone Esc's time-out is over once the script before it is taken: it
// becomes the next key. True when it did.
bool HeadlessConsole::releaseLoneEsc() {
    if (!script_.empty() || !loneEsc_ || quietUntil()) return false;
    loneEsc_ = false;
    // Queued like a typed key, the Esc is counted in taken_ when it is popped.
    pressKey("\x1b");
    return true;
}

void HeadlessConsole::present(const platform::ScreenImage& image) {
    shown_ = image;
    screens_.push_back(image);
    ++presents_;
}

}  // namespace testkit
