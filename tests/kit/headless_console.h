#pragma once
// A console for tests: input comes from a script of events queued in advance,
// and every screen the program presents is kept for the test to read back. A
// wait for input with the script used up ends the test with ScriptExhausted
// instead of hanging. Its clock is virtual: time passes only in the quiet
// times of the script, while the program waits.

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/screen_text.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace testkit {

// Thrown by waitForInput() when the program waits for the user and the script
// has nothing left.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the input script is used up while the program waits") {}
};

class HeadlessConsole : public platform::Console {
  public:
    explicit HeadlessConsole(bool mouse = true) : mouse_(mouse) {}

    // Scripting. Keys are key strings: one character, or character 0 followed
    // by the scan code.
    void pressKey(const std::string& key);
    void typeText(const std::string& text);  // one key per character
    void altDown();
    void altUp();
    void mouse(int row, int column, bool left, bool right = false);
    void click(int row, int column);  // left press and release on one cell
    // Nothing arrives for this long after what is queued so far has been
    // taken; a wait for input passes the time on the clock.
    void pause(platform::Nanoseconds quiet);
    // A key that arrives only when the program waits for input with the rest
    // of the script taken, one such key per wait in the order given; polls
    // that never wait (an Esc check while working) do not see it.
    void pressKeyWhenWaiting(const std::string& key);
    // An Esc typed last and still held for its time-out once the script
    // before it is taken: peek() does not see it, peekWaitingOutEsc() and
    // waitForInput() do.
    void pressLoneEsc() { loneEsc_ = true; }
    // Whether every scripted event and key was taken.
    bool scriptDone() const {
        return script_.empty() && whenWaiting_.empty() && !loneEsc_ && pauses_.empty();
    }
    // Marks the end of the script as queued so far: when the program first
    // looks at the input after taking everything before the mark, it has
    // brought the screen up to date with it, and that screen is kept.
    void checkpoint() { marks_.push_back(taken_ + static_cast<int>(script_.size())); }
    // The screen kept at each mark reached, in order.
    const std::vector<platform::ScreenImage>& checkpointScreens() const { return atMarks_; }

    // The last presented screen, and how often present() was called.
    const platform::ScreenImage& shown() const { return shown_; }
    int presentCount() const { return presents_; }
    // Row r of the shown screen as 80 code page 437 bytes.
    std::string rowText(int row) const;
    // Columns col1..col2 of row r of the shown screen.
    std::string text(int row, int col1, int col2) const;
    uint8_t attribute(int row, int column) const { return shown_.at(row, column).attribute; }
    // Whether the shown screen holds `text` on one row.
    bool shows(const std::string& text) const { return screenShows(shown_, text); }

    // Every presented screen is kept; they count from 0 in the order
    // presented. The index of the first screen from `from` on with `text` on
    // one row, or -1.
    int screenWith(const std::string& text, int from = 0) const;
    // Whether any screen presented so far held `text` on one row.
    bool everShown(const std::string& text) const { return screenWith(text) >= 0; }
    // Where the first screen showing `text` has it: row and column, or 0, 0.
    std::pair<int, int> placeOf(const std::string& text) const;
    // Whether the texts appeared in this order, each on the screen of the
    // one before or a later one.
    bool shownInOrder(const std::vector<std::string>& texts) const;
    // Drops the screens kept so far; the last one stays shown().
    void forgetScreens() { screens_.clear(); }

    int bells() const { return bells_; }
    const std::vector<std::pair<int, int>>& tones() const { return tones_; }

    const platform::InputEvent* peek() override;
    const platform::InputEvent* peekWaitingOutEsc() override;
    void pop() override;
    void waitForInput() override;
    // A quiet time of the script passes until the deadline at most; without
    // one, as waitForInput().
    void waitForInputUntil(platform::Nanoseconds deadline) override;
    platform::VirtualClock& clock() override { return clock_; }
    void present(const platform::ScreenImage& image) override;
    void bell() override { ++bells_; }
    void tone(int hertz, int milliseconds) override { tones_.emplace_back(hertz, milliseconds); }
    bool mouseAvailable() override { return mouse_; }
    bool coloursShown() override { return colours_; }
    // A screen like a terminal without colours.
    void setColoursShown(bool shown) { colours_ = shown; }
    void setTitle(const std::string& text) override { titles_.push_back(text); }
    // Every title set, in order ("" for the terminal's own given back).
    const std::vector<std::string>& titles() const { return titles_; }

  private:
    void keepCheckpointScreen();
    bool releaseLoneEsc();
    std::optional<platform::Nanoseconds> quietUntil();

    bool mouse_;
    bool colours_ = true;
    std::deque<platform::InputEvent> script_;
    std::deque<std::string> whenWaiting_;
    bool loneEsc_ = false;
    int taken_ = 0;           // events popped off the script
    std::vector<int> marks_;  // events taken before each checkpoint
    // The quiet times: the events taken before each, and its length.
    std::deque<std::pair<int, platform::Nanoseconds>> pauses_;
    std::optional<platform::Nanoseconds> quietEnd_;  // of the one under way
    platform::VirtualClock clock_;
    std::vector<platform::ScreenImage> atMarks_;
    platform::ScreenImage shown_;
    std::vector<platform::ScreenImage> screens_;
    int presents_ = 0;
    int bells_ = 0;
    std::vector<std::pair<int, int>> tones_;
    std::vector<std::string> titles_;
};

}  // namespace testkit
