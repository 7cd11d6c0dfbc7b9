#pragma once
// A console for tests: input comes from a script of events queued in advance,
// and what the program presents is kept for the test to read back. A wait for
// input with the script used up ends the test with ScriptExhausted instead of
// hanging.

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

class HeadlessConsole final : public Console {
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
    bool scriptDone() const { return script_.empty(); }

    // The last presented screen, and how often present() was called.
    const ScreenImage& shown() const { return shown_; }
    int presentCount() const { return presents_; }
    // Row r of the shown screen as 80 code page 437 bytes.
    std::string rowText(int row) const;
    // Columns col1..col2 of row r of the shown screen.
    std::string text(int row, int col1, int col2) const;
    uint8_t attribute(int row, int column) const { return shown_.at(row, column).attribute; }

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
    ScreenImage shown_;
    int presents_ = 0;
    int bells_ = 0;
    std::vector<std::pair<int, int>> tones_;
};

}  // namespace platform
