#pragma once
// The console on the real terminal: raw mode on the controlling terminal, the
// alternate screen without autowrap, the cursor hidden unless shown, mouse
// reporting (presses, releases and drags), Alt as an Esc prefix and bracketed
// paste, as far as the terminal's settings say it has them (see
// terminal_capabilities.h); the kitty keyboard protocol's Alt presses and
// releases where the terminal answers its query, and the Alt state of the
// Linux console. A terminal whose type cannot address the cursor is refused
// before anything is written to it.
//
// All of it is undone when the console ends, when a signal ends the program,
// and around a suspend (Ctrl-Z arrives as a byte and stops the program; it
// comes back with the screen redrawn in full). Ctrl-C is an ordinary key. A
// terminal smaller than 80x25 shows a request to enlarge it instead of the
// screen, and the input that comes meanwhile is dropped with a beep, as the
// user cannot see what it would do; a larger one shows the screen at its top
// left.
//
// At most 15 keys wait for the program (see InputQueue); those beyond are
// dropped with one beep for each burst of input read together. A paste
// whose end marker does not come ends after a quiet time, and so does a
// string the terminal sends (such as an answer to a colour query) whose end
// does not come; such strings are no keys.

#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input_queue.h"
#include "platform/status.h"
#include "platform/terminal_decoder.h"
#include "platform/terminal_settings.h"

namespace platform {

class TerminalConsole final : public Console {
  public:
    // Takes over the program's controlling terminal, with the settings of the
    // environment. Null, with the failure in `status`, when that cannot be done.
    static std::unique_ptr<TerminalConsole> open(Status& status);
    // Takes over the terminal open on `terminal`, which stays the caller's.
    // Only one console can exist at a time.
    static std::unique_ptr<TerminalConsole> attach(int terminal, const TerminalSettings& settings,
                                                   std::string& error);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    const InputEvent* peek() override;
    const InputEvent* peekWaitingOutEsc() override;
    void pop() override;
    void waitForInput() override;
    void waitForInputUntil(Nanoseconds deadline) override;
    Clock& clock() override { return clock_; }
    void present(const ScreenImage& image) override;
    void bell() override;
    void tone(int hertz, int milliseconds) override;
    bool mouseAvailable() override;
    // Not where the terminal's type has fewer than eight colours.
    bool coloursShown() override { return settings_.style.colours; }
    // The first title shown saves the terminal's own, which "" or the end
    // of the console (also by a signal, and around a suspend) restores.
    void setTitle(const std::string& text) override;

  private:
    TerminalConsole(int terminal, const TerminalSettings& settings, const termios& original,
                    int wakeUps);
    std::string enterBytes() const;
    std::string leaveBytes() const;
    void enter();
    void presentWhenIdle();
    void pump();
    void waitWithin(int limit);
    void sleepUntilInput(int timeout);
    std::optional<std::chrono::milliseconds> timeOut() const;
    int millisecondsLeft() const;
    void serviceWakeUps();
    void readTerminal();
    void takeEvents();
    bool tooSmall() const;
    void suspend();
    void readSize();
    void repaint();
    void writeAll(std::string_view bytes);
    bool consoleAltHeld() const;

    int terminal_;
    bool ownsTerminal_ = false;
    MonotonicClock clock_;
    TerminalSettings settings_;
    termios raw_;
    int wakeUps_;
    bool linuxConsole_ = false;
    bool kittyKeyboard_ = false;
    bool titleShown_ = false;  // the terminal's own title is saved and another shown

    TerminalDecoder decoder_;
    std::vector<InputEvent> decoded_;
    InputQueue queue_;
    bool dropped_ = false;  // input was dropped since the pump began
    std::chrono::steady_clock::time_point lastInput_;

    ScreenImage wanted_;
    ScreenImage shown_;
    TerminalState written_;  // what the writer left; a full redraw starts afresh
    bool haveImage_ = false;
    bool unshown_ = false;  // the image presented last is not on the terminal yet
    bool fullRedraw_ = true;
    bool requestShown_ = false;
    int rows_ = screenRows;
    int columns_ = screenColumns;
};

}  // namespace platform
