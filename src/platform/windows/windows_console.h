#pragma once
// The console on the Windows console, in the classic console window and in a
// pseudo-console (Windows Terminal) alike: the screen in a console screen
// buffer of its own, made active while the program runs, with the cells
// written as the console's cells and the text cursor as the console's;
// input read as the console's input records (see console_input_decoder.h)
// with processed input off, so that Ctrl-C is an ordinary key, and quick
// edit off, so that the mouse reaches the program.
//
// The user's screen buffer, the input mode and the title come back when the
// console ends, and on Ctrl-Break, closing the window and a crash (see
// console_restore.h). A window smaller than 80x25 shows a request to enlarge
// it instead of the screen, and the input that comes meanwhile is dropped
// with a beep; a larger one shows the screen at its top left. At most 15
// keys wait for the program (see InputQueue).

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/input_queue.h"
#include "platform/status.h"
#include "platform/windows/console_input_decoder.h"

namespace platform {

class WindowsConsole final : public Console {
  public:
    // Takes over the console the program runs in. Null, with the failure in
    // `status`, when that cannot be done; nothing has been shown then.
    static std::unique_ptr<WindowsConsole> open(Status& status);
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    const InputEvent* peek() override;
    // There is no lone Esc to wait out: the console reports Esc as a key.
    const InputEvent* peekWaitingOutEsc() override { return peek(); }
    void pop() override;
    void waitForInput() override;
    void waitForInputUntil(Nanoseconds deadline) override;
    Clock& clock() override { return clock_; }
    void present(const ScreenImage& image) override;
    void bell() override;
    void tone(int hertz, int milliseconds) override;
    bool mouseAvailable() override;
    // "" gives back the title the console had when the program started.
    void setTitle(const std::string& text) override;

  private:
    WindowsConsole(HANDLE input, HANDLE user, HANDLE screen, WORD blank);
    void waitWithin(DWORD milliseconds);
    void pump();
    void resized();
    bool readSize();
    bool tooSmall() const;
    void presentWhenIdle();
    void repaint();
    void clear();
    void writeCells(const std::vector<SMALL_RECT>& runs);
    void showCursor(bool visible);

    HANDLE input_;
    HANDLE user_;    // the user's screen buffer, which the restore makes active again
    HANDLE screen_;  // the program's own
    WORD blank_;     // the colours of its blank cells
    MonotonicClock clock_;

    ConsoleInputDecoder decoder_;
    std::vector<InputEvent> decoded_;
    InputQueue queue_;

    ScreenImage wanted_;
    ScreenImage shown_;
    std::array<CHAR_INFO, screenRows * screenColumns> cells_{};  // wanted_ as the console's
    bool haveImage_ = false;
    bool unshown_ = false;  // the image presented last is not on the console yet
    bool fullRedraw_ = true;
    bool requestShown_ = false;
    bool clearFirst_ = false;          // cells beyond the screen may show something
    std::optional<bool> cursorShown_;  // as the console has it, once set
    COORD bufferSize_{};
    int rows_ = screenRows;  // the window's size
    int columns_ = screenColumns;
};

}  // namespace platform
