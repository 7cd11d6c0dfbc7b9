#pragma once
// The text console the toolkit draws on and reads from: an 80x25 screen of
// code page 437 cells that is presented to the user, and a queue of input
// events in arrival order.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/status.h"

namespace platform {

constexpr int screenRows = 25;
constexpr int screenColumns = 80;

// What a console smaller than the screen shows in its place.
constexpr std::string_view enlargeRequest = "Please enlarge the terminal to 80 x 25.";

struct Cell {
    uint8_t character = ' ';   // code page 437
    uint8_t attribute = 0x07;  // background * 16 + foreground
    bool operator==(const Cell&) const = default;
};

// What the toolkit wants the user to see. Rows and columns count from 1.
struct ScreenImage {
    std::array<Cell, screenRows * screenColumns> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;

    Cell& at(int row, int column) { return cells[(row - 1) * screenColumns + (column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[(row - 1) * screenColumns + (column - 1)];
    }
    bool operator==(const ScreenImage&) const = default;
};

enum class InputKind { Key, AltDown, AltUp, Mouse };

struct InputEvent {
    InputKind kind = InputKind::Key;
    // Key: "" never; one character, or character 0 followed by the scan code.
    std::string key;
    // Mouse: the pointer's cell (1-based, on the screen) and the buttons held.
    int row = 1;
    int column = 1;
    bool left = false;
    bool right = false;
    bool operator==(const InputEvent&) const = default;
};

// Events as the consoles' decoders make them: one of `kind` with nothing more
// to it (Alt down or up), the key of one character, and an extended key
// (character 0, then its scan code).
inline InputEvent eventOf(InputKind kind) {
    InputEvent event;
    event.kind = kind;
    return event;
}
inline InputEvent characterEvent(char character) {
    InputEvent event;
    event.key = std::string(1, character);
    return event;
}
inline InputEvent extendedKeyEvent(int scanCode) {
    InputEvent event;
    event.key = std::string{'\0', static_cast<char>(scanCode)};
    return event;
}

class Console {
  public:
    virtual ~Console() = default;

    // The event at the head of the input queue, or nullptr when none is
    // waiting. Never blocks. The pointer stays valid until pop().
    virtual const InputEvent* peek() = 0;
    // As peek(), but when nothing else is waiting and a lone Esc is held for
    // its time-out (it may still be the start of a key's sequence), first
    // waits out the rest of that time, so that an Esc typed a moment ago
    // counts. Blocks for no longer than the Esc time-out.
    virtual const InputEvent* peekWaitingOutEsc() = 0;
    // Removes the event at the head of the queue.
    virtual void pop() = 0;
    // Blocks until input may have arrived (or a signal, a resize, or the end
    // of a pending lone Esc's time-out or of a paste's quiet time). Called by
    // loops whose poll found nothing, so that an idle program sleeps.
    virtual void waitForInput() = 0;
    // As waitForInput(), and returns by the time clock() reaches `deadline`
    // at the latest (at once when it already has), for a loop that has
    // something to do then although nothing arrived.
    virtual void waitForInputUntil(Nanoseconds deadline) = 0;
    // The clock that such deadlines are read on.
    virtual Clock& clock() = 0;

    // Brings the user's view up to date with the image (only what changed).
    virtual void present(const ScreenImage& image) = 0;
    // The console bell.
    virtual void bell() = 0;
    // A tone of the given frequency and length; may be silent.
    virtual void tone(int hertz, int milliseconds) = 0;
    // Whether mouse events can arrive at all.
    virtual bool mouseAvailable() = 0;
    // Whether the user sees the attributes' colours; where not, bright
    // foregrounds and backgrounds that are not black are all that tell
    // attributes apart.
    virtual bool coloursShown() { return true; }
    // Shows `text` as the title of the terminal's window, which is no cell
    // of the screen; "" gives the terminal back the title it had before.
    // Nothing on a terminal without titles.
    virtual void setTitle(const std::string& text) = 0;
};

// The console of this machine that the program was started in, taken over
// for the screen. Null, with the failure in `status`, when that cannot be
// done; nothing has been written to it then.
std::unique_ptr<Console> openSystemConsole(Status& status);

}  // namespace platform
