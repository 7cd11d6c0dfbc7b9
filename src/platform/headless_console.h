#pragma once
// A console for tests: input comes from a script of events queued in advance,
// and every screen the program presents is kept for the test to read back. A
// wait for input with the script used up ends the test with ScriptExhausted
// instead of hanging.

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace platform {

// Thrown by waitForInput() when the program waits for the user and the script
// has nothing left.
class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the input script is used up while the program waits") {}
};

// Columns col1..col2 of a row of an image as code page 437 bytes.
std::string screenText(const ScreenImage& image, int row, int col1, int col2);

class HeadlessConsole : public Console {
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
    // A key that arrives only when the program waits for input with the rest
    // of the script taken, one such key per wait in the order given; polls
    // that never wait (an Esc check while working) do not see it.
    void pressKeyWhenWaiting(const std::string& key);
    // Whether every scripted event and key was taken.
    bool scriptDone() const { return script_.empty() && whenWaiting_.empty(); }

    // The last presented screen, and how often present() was called.
    const ScreenImage& shown() const { return shown_; }
    int presentCount() const { return presents_; }
    // Row r of the shown screen as 80 code page 437 bytes.
    std::string rowText(int row) const;
    // Columns col1..col2 of row r of the shown screen.
    std::string text(int row, int col1, int col2) const;
    uint8_t attribute(int row, int column) const { return shown_.at(row, column).attribute; }

    // Every presented screen, oldest first.
    const std::vector<ScreenImage>& screens() const { return screens_; }
    // The index of the first screen from `from` on with `text` on one row,
    // or -1.
    int screenWith(const std::string& text, int from = 0) const;
    // Whether any screen presented so far held `text` on one row.
    bool everShown(const std::string& text) const { return screenWith(text) >= 0; }
    // Drops the screens kept so far; the last one stays shown().
    void forgetScreens() { screens_.clear(); }

    int bells() const { return bells_; }
    const std::vector<std::pair<int, int>>& tones() const { return tones_; }

    const InputEvent* peek() override;
    void pop() override;
    void waitForInput() override;
    void present(const ScreenImage& image) override;
    void bell() override { ++bells_; }
    void tone(int hertz, int milliseconds) override { tones_.emplace_back(hertz, milliseconds); }
    bool mouseAvailable() override { return mouse_; }

  private:
    bool mouse_;
    std::deque<InputEvent> script_;
    std::deque<std::string> whenWaiting_;
    ScreenImage shown_;
    std::vector<ScreenImage> screens_;
    int presents_ = 0;
    int bells_ = 0;
    std::vector<std::pair<int, int>> tones_;
};

}  // namespace platform
