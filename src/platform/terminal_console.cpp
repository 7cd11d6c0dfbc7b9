#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/terminal_capabilities.h"
#include "platform/terminal_signals.h"
#include "platform/terminal_writer.h"

namespace platform {
namespace {

// A private mode of the terminal, switched on and off.
struct PrivateMode {
    std::string_view on;
    std::string_view off;
};

constexpr PrivateMode autowrap{"\x1b[?7h", "\x1b[?7l"};
constexpr PrivateMode cursorShown{"\x1b[?25h", "\x1b[?25l"};
constexpr PrivateMode mousePresses{"\x1b[?1000h", "\x1b[?1000l"};  // and releases
constexpr PrivateMode mouseDrags{"\x1b[?1002h", "\x1b[?1002l"};
constexpr PrivateMode sgrMouse{"\x1b[?1006h", "\x1b[?1006l"};
constexpr PrivateMode altSendsEsc{"\x1b[?1036h", "\x1b[?1036l"};
constexpr PrivateMode bracketedPaste{"\x1b[?2004h", "\x1b[?2004l"};

// Where the terminal has no alternate screen, the program's screen is
// cleared when it is left.
constexpr std::string_view clearScreen = "\x1b[2J\x1b[H";

// The kitty keyboard protocol: the query of its flags, and the flags asked
// for (escape codes for all keys, modifier keys among them, with press,
// repeat and release, and the text of each key) pushed and popped.
constexpr std::string_view kittyQuery = "\x1b[?u";
// The secondary device attributes: tmux answers with its terminal type 84.
constexpr std::string_view attributesQuery = "\x1b[>c";
constexpr std::string_view kittyPush = "\x1b[>27u";
constexpr std::string_view kittyPop = "\x1b[<u";

// xterm's window operations that save the window title on the terminal's
// stack of titles and restore the last one saved.
constexpr std::string_view saveTitle = "\x1b[22;2t";
constexpr std::string_view restoreTitle = "\x1b[23;2t";

// A paste whose end marker does not come, or a terminal's string whose end
// does not come, ends when no byte came for this long; a terminal sends the
// whole of either at once.
constexpr std::chrono::milliseconds quietTime{500};

// The Linux console reports no key event for Alt alone; while waiting, its
// modifier state is read this often.
constexpr int consoleAltInterval = 50;  // milliseconds

#ifdef TIOCLINUX
constexpr char linuxShiftState = 6;  // TIOCLINUX subcode: the keyboard's modifier state
constexpr int linuxAltBit = 3;       // KG_ALT
#endif

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::open(Status& status) {
    constexpr const char* device = "/dev/tty";
    int terminal = ::open(device, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        status = errnoFailure(errno, device, "No terminal to run in");
        return nullptr;
    }
    TerminalSettings settings = terminalSettings(std::getenv);
    const char* type = std::getenv("TERM");
    status = readTerminalCapabilities(type ? type : "", settings);
    if (!status.ok()) {  // refused before anything is written to it
        close(terminal);
        return nullptr;
    }
    std::string error;
    auto console = attach(terminal, settings, error);
    if (!console) {
        close(terminal);
        status = failure(Condition::Other, device, error);
        return nullptr;
    }
    console->ownsTerminal_ = true;
    return console;
}

std::unique_ptr<TerminalConsole> TerminalConsole::attach(int terminal,
                                                         const TerminalSettings& settings,
                                                         std::string& error) {
    termios original;
    if (tcgetattr(terminal, &original) != 0) {
        error = std::string("Not a terminal: ") + std::strerror(errno);
        return nullptr;
    }
    int wakeUps = installTerminalSignals(terminal, original, "");
    if (wakeUps < 0) {
        error = "The terminal is already in use by another console.";
        return nullptr;
    }
    return std::unique_ptr<TerminalConsole>(
        new TerminalConsole(terminal, settings, original, wakeUps));
}

TerminalConsole::TerminalConsole(int terminal, const TerminalSettings& settings,
                                 const termios& original, int wakeUps)
    : terminal_(terminal), settings_(settings), raw_(original), wakeUps_(wakeUps) {
#ifdef TIOCLINUX
    char state = linuxShiftState;
    linuxConsole_ = ioctl(terminal_, TIOCLINUX, &state) == 0;
#endif
    if (linuxConsole_) settings_.style.cursorShape = false;
    setTerminalLeaveBytes(leaveBytes());

    // Every byte as it is typed, nothing echoed, no signal keys, no flow
    // control, no translation; reads return at once.
    raw_.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw_.c_oflag &= ~OPOST;
    raw_.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_.c_cc[VMIN] = 0;
    raw_.c_cc[VTIME] = 0;

    enter();
    if (!linuxConsole_) writeAll(std::string(kittyQuery) + std::string(attributesQuery));
}

TerminalConsole::~TerminalConsole() {
    restoreTerminal();
    removeTerminalSignals();
    if (ownsTerminal_) close(terminal_);
}

// The alternate screen, no autowrap, no cursor, the mouse reports the
// terminal has, Alt as an Esc prefix, bracketed paste where it has it, and
// the kitty keyboard protocol once the terminal said that it speaks it.
std::string TerminalConsole::enterBytes() const {
    const TerminalModes& modes = settings_.modes;
    std::string bytes = modes.enterAlternateScreen;
    bytes += autowrap.off;
    bytes += cursorShown.off;
    if (modes.mouse != MouseReports::None) {
        bytes += mousePresses.on;
        bytes += mouseDrags.on;
    }
    if (modes.mouse == MouseReports::Sgr) bytes += sgrMouse.on;
    bytes += altSendsEsc.on;
    if (modes.bracketedPaste) bytes += bracketedPaste.on;
    if (kittyKeyboard_) bytes += kittyPush;
    return bytes;
}

// What enterBytes switched on, switched off in the reverse order.
std::string TerminalConsole::leaveBytes() const {
    const TerminalModes& modes = settings_.modes;
    std::string bytes;
    if (kittyKeyboard_) bytes += kittyPop;  // before leaving the screen it belongs to
    if (modes.bracketedPaste) bytes += bracketedPaste.off;
    bytes += altSendsEsc.off;
    if (modes.mouse == MouseReports::Sgr) bytes += sgrMouse.off;
    if (modes.mouse != MouseReports::None) {
        bytes += mouseDrags.off;
        bytes += mousePresses.off;
    }
    bytes += "\x1b[0m";
    if (titleShown_) bytes += restoreTitle;
    if (settings_.style.cursorShape) bytes += "\x1b[0 q";
    bytes += cursorShown.on;
    bytes += autowrap.on;
    const bool alternate = !modes.leaveAlternateScreen.empty();
    bytes += alternate ? std::string_view(modes.leaveAlternateScreen) : clearScreen;
    return bytes;
}

void TerminalConsole::enter() {
    markTerminalEntered();
    // Leaving gave the terminal its own title back.
    if (titleShown_) {
        titleShown_ = false;
        setTerminalLeaveBytes(leaveBytes());
    }
    tcsetattr(terminal_, TCSANOW, &raw_);
    writeAll(enterBytes());
    readSize();
    fullRedraw_ = true;
    requestShown_ = false;
}

const InputEvent* TerminalConsole::peek() {
    if (queue_.empty()) pump();
    presentWhenIdle();
    return queue_.front();
}

const InputEvent* TerminalConsole::peekWaitingOutEsc() {
    if (queue_.empty()) pump();
    presentWhenIdle();
    while (queue_.empty() && decoder_.waiting()) {
        sleepUntilInput(millisecondsLeft());
        pump();
    }
    return queue_.front();
}

void TerminalConsole::pop() {
    queue_.pop();
}

void TerminalConsole::waitForInput() {
    waitWithin(-1);
}

void TerminalConsole::waitForInputUntil(Nanoseconds deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock_.now());
    waitWithin(
        static_cast<int>(std::clamp<int64_t>(left.count(), 0, std::numeric_limits<int>::max())));
}

// The wait for input, for no longer than `limit` milliseconds (-1: no limit
// of the caller's).
void TerminalConsole::waitWithin(int limit) {
    if (!queue_.empty()) return;
    pump();
    if (!queue_.empty()) return;
    presentWhenIdle();
    int timeout = millisecondsLeft();
    if (linuxConsole_ && (timeout < 0 || timeout > consoleAltInterval)) {
        timeout = consoleAltInterval;
    }
    if (limit >= 0 && (timeout < 0 || timeout > limit)) timeout = limit;
    sleepUntilInput(timeout);
}

// Blocks until the terminal is readable, a signal came or `timeout`
// milliseconds passed (-1: no limit).
void TerminalConsole::sleepUntilInput(int timeout) {
    pollfd watched[2] = {{terminal_, POLLIN, 0}, {wakeUps_, POLLIN, 0}};
    if (poll(watched, 2, timeout) > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // A hung-up terminal also reads as readable, with nothing to read:
        // what was typed before is taken, then the program ends as a hang-up
        // ends, instead of waking for ever.
        pump();
        if (!queue_.empty()) return;
        restoreTerminal();
        signal(SIGHUP, SIG_DFL);
        raise(SIGHUP);
    }
}

// How long the decoder waits for more bytes before what it holds is settled:
// the Esc delay for a lone Esc or an unfinished sequence, the quiet time for a
// paste or a terminal's string; nothing when it holds nothing.
std::optional<std::chrono::milliseconds> TerminalConsole::timeOut() const {
    if (decoder_.pasting() || decoder_.inString()) return quietTime;
    if (decoder_.waiting()) return settings_.escDelay;
    return std::nullopt;
}

// The milliseconds until the time-out is over (0 when it is), -1 without one.
int TerminalConsole::millisecondsLeft() const {
    const auto limit = timeOut();
    if (!limit) return -1;
    auto left = *limit - (std::chrono::steady_clock::now() - lastInput_);
    return static_cast<int>(
        std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
}

// While input waits, the program is still handling what came together: the
// image is shown once the input is taken, so that a burst (an Alt+letter is
// three events) costs one update.
void TerminalConsole::present(const ScreenImage& image) {
    wanted_ = image;
    haveImage_ = true;
    unshown_ = true;
    presentWhenIdle();
}

void TerminalConsole::presentWhenIdle() {
    if (unshown_ && queue_.empty()) repaint();
}

void TerminalConsole::bell() {
    writeAll("\a");
}

void TerminalConsole::tone(int, int) {
    // A terminal has no tone generator; the tones only flag faults in the menu definition.
}

bool TerminalConsole::mouseAvailable() {
    return settings_.modes.mouse != MouseReports::None;
}

void TerminalConsole::setTitle(const std::string& text) {
    if (!settings_.title || linuxConsole_ || (text.empty() && !titleShown_)) return;
    std::string bytes = titleShown_ ? "" : std::string(saveTitle);
    if (text.empty()) {
        bytes += restoreTitle;
    } else {
        bytes += titleSequence(text);
    }
    titleShown_ = !text.empty();
    setTerminalLeaveBytes(leaveBytes());
    writeAll(bytes);
}

void TerminalConsole::pump() {
    dropped_ = false;
    const int cutPastes = decoder_.cutPastes();
    // What was typed while the request to enlarge was shown is taken (and
    // dropped) before a resize counts.
    if (tooSmall()) readTerminal();
    serviceWakeUps();
    if (linuxConsole_) decoder_.setConsoleAlt(consoleAltHeld(), decoded_);
    readTerminal();
    if (millisecondsLeft() == 0) decoder_.expire(decoded_);
    if (decoder_.kittyKeyboard() && !kittyKeyboard_) {
        kittyKeyboard_ = true;
        setTerminalLeaveBytes(leaveBytes());
        writeAll(kittyPush);
    }
    // tmux erases in the background colour: runs of blanks cost a few bytes.
    if (decoder_.tmuxAnswered() && settings_.style.colours) settings_.style.eraseCharacters = true;
    takeEvents();
    if (dropped_ || decoder_.cutPastes() != cutPastes) bell();  // one beep for the burst
}

void TerminalConsole::serviceWakeUps() {
    bool resized = false;
    bool continued = false;
    char bytes[64];
    ssize_t count;
    while ((count = read(wakeUps_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            resized |= bytes[i] == 'w';
            continued |= bytes[i] == 'c';
        }
    }
    if (continued) {
        enter();  // also after a stop that could not be caught
    } else if (resized) {
        readSize();
        fullRedraw_ = true;
        requestShown_ = false;
    }
    if (continued || resized) repaint();
}

void TerminalConsole::readTerminal() {
    char buffer[4096];
    for (;;) {
        // Polled first, so that a terminal that is not (or no longer) in raw
        // mode never blocks the read.
        pollfd readable{terminal_, POLLIN, 0};
        if (poll(&readable, 1, 0) <= 0 || !(readable.revents & POLLIN)) return;
        ssize_t count = read(terminal_, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        decoder_.feed(std::string_view(buffer, static_cast<size_t>(count)), decoded_);
        lastInput_ = std::chrono::steady_clock::now();
        takeEvents();  // read by read, so that a flood never piles up here
    }
}

// Queues the decoded events; while the terminal is too small to show the
// screen, they are dropped instead.
void TerminalConsole::takeEvents() {
    for (const auto& event : decoded_) {
        if (event.kind == InputKind::Key && event.key == "\x1a") {
            suspend();  // Ctrl-Z
        } else if (tooSmall() || !queue_.push(event)) {
            dropped_ = true;
        }
    }
    decoded_.clear();
}

bool TerminalConsole::tooSmall() const {
    return rows_ < screenRows || columns_ < screenColumns;
}

void TerminalConsole::suspend() {
    if (!terminalSuspendAllowed()) return;
    raise(SIGTSTP);  // the handler gives the terminal back and stops the program
    serviceWakeUps();
    if (!terminalEntered()) {  // the stop was refused (no job control): go on at once
        enter();
        repaint();
    }
}

void TerminalConsole::readSize() {
    winsize size{};
    if (ioctl(terminal_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows_ = size.ws_row;
        columns_ = size.ws_col;
    } else {
        rows_ = screenRows;  // size unknown: taken as the screen's
        columns_ = screenColumns;
    }
}

void TerminalConsole::repaint() {
    if (tooSmall()) {
        if (!requestShown_) {
            std::string bytes = "\x1b[0m\x1b[2J\x1b[1;1H\x1b[?25l";
            bytes += enlargeRequest.substr(0, static_cast<size_t>(columns_));
            writeAll(bytes);
            requestShown_ = true;
        }
        fullRedraw_ = true;
        return;
    }
    if (!haveImage_) return;
    writeAll(screenUpdate(fullRedraw_ ? nullptr : &shown_, wanted_, settings_.style, written_));
    shown_ = wanted_;
    fullRedraw_ = false;
    unshown_ = false;
}

void TerminalConsole::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(terminal_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd writable{terminal_, POLLOUT, 0};
                poll(&writable, 1, -1);
                continue;
            }
            return;  // the terminal is gone; input polling notices
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

bool TerminalConsole::consoleAltHeld() const {
#ifdef TIOCLINUX
    char state = linuxShiftState;
    return ioctl(terminal_, TIOCLINUX, &state) == 0 && (state >> linuxAltBit & 1);
#else
    return false;
#endif
}

std::unique_ptr<Console> openSystemConsole(Status& status) {
    return TerminalConsole::open(status);
}

}  // namespace platform
