// The console on a pseudo-terminal: the test plays the terminal on the master
// side while the console runs in a forked child on the slave side.
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// A safety limit only, so that a broken console fails the test instead of
// hanging it; nothing is measured.
constexpr auto patience = std::chrono::seconds(20);

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The last setting of each private mode (CSI ? n h / l) in the output.
std::map<int, char> privateModes(const std::string& output) {
    std::map<int, char> modes;
    for (size_t at = output.find("\x1b[?"); at != std::string::npos;
         at = output.find("\x1b[?", at + 1)) {
        size_t end = output.find_first_not_of("0123456789;", at + 3);
        if (end == std::string::npos || (output[end] != 'h' && output[end] != 'l')) continue;
        std::string numbers = output.substr(at + 3, end - at - 3);
        size_t from = 0;
        while (from < numbers.size()) {
            size_t to = numbers.find(';', from);
            if (to == std::string::npos) to = numbers.size();
            if (to > from) modes[std::stoi(numbers.substr(from, to - from))] = output[end];
            from = to + 1;
        }
    }
    return modes;
}

std::string describe(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::AltDown:
            return "AltDown";
        case InputKind::AltUp:
            return "AltUp";
        case InputKind::Mouse:
            return "Mouse " + std::to_string(event.row) + "," + std::to_string(event.column) +
                   (event.left ? " left" : "");
        case InputKind::Key:
            break;
    }
    std::string out = "Key";
    for (unsigned char c : event.key) out += " " + std::to_string(c);
    return out;
}

// How the child on the slave side reads.
struct ChildOptions {
    // Reads no input before go(), so that what was typed before is read
    // as one burst.
    bool gated = false;
    // After each Enter, one look for Esc as the checks while saving,
    // printing or programming make, reported as "Esc check ...".
    bool escCheckAfterEnter = false;
    // Its first wait for input has a deadline a moment away; when it ends
    // there with nothing typed, that is reported as "Woke".
    bool firstWaitWithDeadline = false;
    // The modes that the terminal's entry allows.
    TerminalModes modes = {};
    // The terminal has a window title; the key t shows one with a control
    // character in it, the key r gives the terminal's own back.
    bool title = false;
    // After each event taken, the screen changes: a run of blanks in a new
    // colour and a letter after it, x for the first event, y, z and on.
    bool drawEach = false;
};

class TerminalConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        setSize(25, 80);
        ASSERT_EQ(tcgetattr(slave_, &original_), 0);
        ASSERT_NE(original_.c_lflag & ICANON, 0u);  // a terminal as a shell leaves it
        ASSERT_EQ(pipe(reports_), 0);
    }

    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(master_);
        close(slave_);
        close(reports_[0]);
        close(reports_[1]);
        close(gate_[0]);
        close(gate_[1]);
    }

    void setSize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // Runs a program in a child on the slave side: it shows "READY" (or the
    // request to enlarge a too small terminal) and reports every event until
    // the key q.
    void startConsole(ChildOptions options = {}) {
        const size_t from = output_.size();
        winsize size{};
        ioctl(master_, TIOCGWINSZ, &size);
        ASSERT_EQ(pipe(gate_), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) runChild(options);
        close(reports_[1]);
        reports_[1] = -1;
        close(gate_[0]);
        gate_[0] = -1;
        waitForOutput(size.ws_row < screenRows ? "Please enlarge" : "READY", from);
    }

    // Lets a gated child read, once the `count` bytes typed are waiting for it.
    void go(size_t count) {
        auto deadline = Clock::now() + patience;
        int waiting = 0;
        while (ioctl(slave_, FIONREAD, &waiting) == 0 && static_cast<size_t>(waiting) < count) {
            ASSERT_LT(Clock::now(), deadline) << "bytes waiting: " << waiting;
            readOutput(10);
        }
        ASSERT_EQ(write(gate_[1], "g", 1), 1);
    }

    // Ends the child with q and waits until the terminal is left, so that
    // everything it wrote before has been read.
    void quit() {
        size_t from = output_.size();
        type("q");
        ASSERT_TRUE(WIFEXITED(waitForChild(0)));
        waitForOutput("\x1b[?1049l", from);
    }

    // A fresh pipe for the reports of the next child.
    void renewReports() {
        close(reports_[0]);
        close(gate_[1]);
        gate_[1] = -1;
        reported_.clear();
        ASSERT_EQ(pipe(reports_), 0);
    }

    size_t bellsSince(size_t from) const {
        return static_cast<size_t>(
            std::count(output_.begin() + static_cast<long>(from), output_.end(), '\a'));
    }

    [[noreturn]] void runChild(const ChildOptions& options) {
        setpgid(0, 0);  // a process group of its own that can be stopped
        for (int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGTSTP}) {
            ::signal(number, SIG_DFL);
        }
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        close(master_);
        close(gate_[1]);
        TerminalSettings settings;
        // Long enough that an Esc typed with the Enter is still held when
        // the check after the Enter comes.
        if (options.escCheckAfterEnter) settings.escDelay = std::chrono::milliseconds(200);
        settings.modes = options.modes;
        settings.title = options.title;
        std::string error;
        auto console = TerminalConsole::attach(slave_, settings, error);
        if (!console) _exit(3);
        ScreenImage image;
        const char* text = "READY";
        for (int i = 0; text[i]; ++i) image.at(2, 5 + i) = {static_cast<uint8_t>(text[i]), 0x1e};
        console->present(image);
        char go;
        while (options.gated && read(gate_[0], &go, 1) != 1) {
            if (errno != EINTR) _exit(5);
        }
        bool deadlineWaited = !options.firstWaitWithDeadline;
        int events = 0;
        for (;;) {
            const InputEvent* event = console->peek();
            if (!event && !deadlineWaited) {
                const Nanoseconds deadline = console->clock().now() + std::chrono::milliseconds(50);
                console->waitForInputUntil(deadline);
                deadlineWaited = console->clock().now() >= deadline;
                if (deadlineWaited && !console->peek()) report("Woke");
                continue;
            }
            if (!event) {
                console->waitForInput();
                continue;
            }
            if (event->kind == InputKind::Key && event->key == "q") break;
            if (event->kind == InputKind::Key && event->key == "t") console->setTitle("pass\x1b 1");
            if (event->kind == InputKind::Key && event->key == "r") console->setTitle("");
            const bool enter = event->kind == InputKind::Key && event->key == "\r";
            report(describe(*event));
            console->pop();
            if (options.drawEach) {
                ++events;
                const uint8_t colour = events % 2 ? 0x1e : 0x2e;
                for (int column = 1; column <= 40; ++column) image.at(3, column) = {' ', colour};
                image.at(3, 41) = {static_cast<uint8_t>('w' + events), 0x07};
                console->present(image);
            }
            if (enter && options.escCheckAfterEnter) {
                const InputEvent* seen = console->peekWaitingOutEsc();
                report("Esc check " + (seen ? describe(*seen) : "nothing"));
            }
        }
        console.reset();
        _exit(0);
    }

    void report(const std::string& text) {
        std::string line = text + "\n";
        if (write(reports_[1], line.data(), line.size()) < 0) _exit(4);
    }

    // Reads what the console wrote until `pattern` shows after `from`.
    void waitForOutput(const std::string& pattern, size_t from = 0) {
        auto deadline = Clock::now() + patience;
        while (output_.find(pattern, from) == std::string::npos) {
            ASSERT_LT(Clock::now(), deadline) << "waiting for output " << pattern;
            readOutput(50);
        }
    }

    void readOutput(int milliseconds) {
        pollfd readable{master_, POLLIN, 0};
        if (poll(&readable, 1, milliseconds) > 0 && (readable.revents & POLLIN)) {
            char buffer[8192];
            ssize_t count = read(master_, buffer, sizeof buffer);
            if (count > 0) output_.append(buffer, static_cast<size_t>(count));
        }
    }

    void waitForReports(const std::string& expected) {
        auto deadline = Clock::now() + patience;
        while (reported_.size() < expected.size()) {
            ASSERT_LT(Clock::now(), deadline) << "reports so far: " << reported_;
            readOutput(0);
            pollfd readable{reports_[0], POLLIN, 0};
            if (poll(&readable, 1, 20) > 0) {
                char buffer[256];
                ssize_t count = read(reports_[0], buffer, sizeof buffer);
                if (count > 0) reported_.append(buffer, static_cast<size_t>(count));
            }
        }
        EXPECT_EQ(reported_, expected);
        reported_.clear();
    }

    void type(std::string_view bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Waits for the child to change state; returns its status.
    int waitForChild(int options) {
        auto deadline = Clock::now() + patience;
        int status = 0;
        for (;;) {
            pid_t done = waitpid(child_, &status, options | WNOHANG);
            if (done == child_) break;
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "child did not change state";
                return -1;
            }
            readOutput(20);
        }
        readOutput(0);
        readOutput(0);
        if (!WIFSTOPPED(status)) child_ = -1;
        return status;
    }

    termios currentModes() {
        termios now{};
        tcgetattr(slave_, &now);
        return now;
    }

    bool isRaw() {
        termios now = currentModes();
        return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (now.c_iflag & ICRNL) == 0;
    }

    // The terminal as the console found it: modes and every screen mode off.
    void expectTerminalAsFound(size_t from = 0) {
        EXPECT_TRUE(sameModes(currentModes(), original_));
        auto modes = privateModes(output_.substr(from));
        EXPECT_EQ(modes[1049], 'l') << "alternate screen left";
        EXPECT_EQ(modes[25], 'h') << "cursor shown";
        EXPECT_EQ(modes[7], 'h') << "autowrap back";
        EXPECT_EQ(modes[1000], 'l') << "mouse reporting off";
        EXPECT_EQ(modes[1002], 'l') << "drag reporting off";
        EXPECT_EQ(modes[1006], 'l') << "SGR mouse off";
        EXPECT_EQ(modes[2004], 'l') << "bracketed paste off";
    }

    void expectSessionModes() {
        EXPECT_TRUE(isRaw());
        auto modes = privateModes(output_);
        EXPECT_EQ(modes[1049], 'h');
        EXPECT_EQ(modes[7], 'l');
        EXPECT_EQ(modes[1000], 'h');
        EXPECT_EQ(modes[1002], 'h');
        EXPECT_EQ(modes[1006], 'h');
        EXPECT_EQ(modes[1036], 'h');
        EXPECT_EQ(modes[2004], 'h');
    }

    int master_ = -1;
    int slave_ = -1;
    int reports_[2] = {-1, -1};
    int gate_[2] = {-1, -1};
    pid_t child_ = -1;
    termios original_{};
    std::string output_;
    std::string reported_;
};

TEST_F(TerminalConsoleTest, NormalEndLeavesTheTerminalAsFound) {
    startConsole();
    expectSessionModes();
    type("q");
    int status = waitForChild(0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectTerminalAsFound();
}

// A terminal whose entry lacks the alternate screen, SGR mouse reports or
// bracketed paste is not sent them; everything switched on is switched off
// at the end, and without an alternate screen the screen is cleared.
TEST_F(TerminalConsoleTest, OnlyTheModesTheTerminalHasAreSwitchedOnAndAllOff) {
    const struct {
        const char* name;
        TerminalModes modes;
        std::string leftWith;  // the last bytes written
    } cases[] = {
        {"an xterm's", {}, "\x1b[?1049l"},
        {"no alternate screen, X10 mouse, no paste",
         {"", "", MouseReports::X10, false},
         "\x1b[?7h\x1b[2J\x1b[H"},
        {"a screen of its own, no mouse",
         {"\x1b[?47h", "\x1b[?47l", MouseReports::None, true},
         "\x1b[?47l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        output_.clear();
        startConsole({.modes = c.modes});
        const bool mouse = c.modes.mouse != MouseReports::None;
        const bool sgr = c.modes.mouse == MouseReports::Sgr;
        std::map<int, char> on = privateModes(output_);
        EXPECT_EQ(on.count(1049), c.modes.enterAlternateScreen == "\x1b[?1049h" ? 1u : 0u);
        EXPECT_EQ(on.count(1000) + on.count(1002), mouse ? 2u : 0u);
        EXPECT_EQ(on.count(1006), sgr ? 1u : 0u);
        EXPECT_EQ(on.count(2004), c.modes.bracketedPaste ? 1u : 0u);
        for (const auto& [mode, setting] : on)
            EXPECT_EQ(setting, mode == 7 || mode == 25 ? 'l' : 'h') << mode;

        type("q");
        ASSERT_TRUE(WIFEXITED(waitForChild(0)));
        waitForOutput(c.leftWith);
        EXPECT_TRUE(output_.ends_with(c.leftWith));
        for (const auto& [mode, setting] : privateModes(output_))
            EXPECT_EQ(setting, mode == 7 || mode == 25 ? 'h' : 'l') << mode;
        EXPECT_TRUE(sameModes(currentModes(), original_));
        renewReports();
    }
}

TEST_F(TerminalConsoleTest, EndingSignalsLeaveTheTerminalAsFound) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGABRT}) {
        SCOPED_TRACE(strsignal(signal));
        output_.clear();
        startConsole();
        expectSessionModes();
        kill(child_, signal);
        int status = waitForChild(0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        expectTerminalAsFound();
        renewReports();
    }
}

TEST_F(TerminalConsoleTest, ATitleSavesTheTerminalsOwnWhichEveryWayOutGivesBack) {
    constexpr const char* save = "\x1b[22;2t";
    constexpr const char* restore = "\x1b[23;2t";
    constexpr const char* shown = "\x1b]2;pass  1\a";
    startConsole({.title = true});
    type("t");
    waitForReports("Key 116\n");
    type("t");  // the title changes; the terminal's own stays saved once
    waitForReports("Key 116\n");
    type("r");
    waitForOutput(restore);
    const std::string shownAndGivenBack = output_.substr(output_.find(save));
    EXPECT_EQ(shownAndGivenBack.substr(0, shownAndGivenBack.find(restore) + std::strlen(restore)),
              std::string(save) + shown + shown + restore);

    // Shown when the console ends: its end, or a signal, gives the title back.
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "signal" : "end");
        if (bySignal) {
            renewReports();
            startConsole({.title = true});
        }
        const size_t from = output_.size();
        type("t");
        waitForOutput(shown, from);
        if (bySignal) {
            kill(child_, SIGTERM);
            ASSERT_TRUE(WIFSIGNALED(waitForChild(0)));
        } else {
            quit();
        }
        expectTerminalAsFound(from);
        EXPECT_NE(output_.find(restore, output_.find(shown, from)), std::string::npos);
    }
}

TEST_F(TerminalConsoleTest, ATerminalWithoutTitlesIsSentNone) {
    startConsole();
    type("t");
    type("r");
    waitForReports("Key 116\nKey 114\n");
    quit();
    EXPECT_EQ(output_.find("\x1b]2;"), std::string::npos);
    EXPECT_EQ(output_.find("\x1b[23;2t"), std::string::npos);
}

TEST_F(TerminalConsoleTest, TerminalThatGoesAwayEndsTheProgramAsAHangUp) {
    startConsole();
    close(master_);  // the terminal window closed; no hang-up signal comes
    master_ = -1;
    int status = waitForChild(0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

TEST_F(TerminalConsoleTest, CtrlCIsAKeyAndCtrlZSuspendsAndResumes) {
    startConsole();
    type("\x03");
    waitForReports("Key 3\n");

    size_t beforeStop = output_.size();
    type("\x1a");
    int status = waitForChild(WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status));
    expectTerminalAsFound(beforeStop);

    size_t beforeResume = output_.size();
    kill(child_, SIGCONT);
    waitForOutput("READY", beforeResume);  // redrawn in full
    EXPECT_TRUE(isRaw());
    EXPECT_EQ(privateModes(output_.substr(beforeResume))[1049], 'h');

    type("x");
    waitForReports("Key 120\n");
    type("q");
    ASSERT_TRUE(WIFEXITED(waitForChild(0)));
    expectTerminalAsFound();
}

TEST_F(TerminalConsoleTest, KeysSequencesLoneEscAndMouseArriveInOrder) {
    startConsole();
    type("\x1b[A");
    type("\x1b[<0;10;5M\x1b[<0;10;5m");
    type("\x1b");  // a lone Esc: reported after the time-out, with nothing else typed
    waitForReports("Key 0 72\nMouse 5,10 left\nMouse 5,10\nKey 27\n");
    type(
        "\x1b[24~\x1b"
        "f");
    waitForReports("AltDown\nAltUp\nAltDown\nKey 0 33\nAltUp\n");
    type("q");
    ASSERT_TRUE(WIFEXITED(waitForChild(0)));
}

TEST_F(TerminalConsoleTest, AWaitWithADeadlineEndsThereWithoutInput) {
    startConsole({.firstWaitWithDeadline = true});
    waitForReports("Woke\n");
    type("x");
    waitForReports("Key 120\n");
    quit();
}

TEST_F(TerminalConsoleTest, KittyKeyboardIsAskedForAndGivenBack) {
    startConsole();
    waitForOutput("\x1b[?u");  // the query
    type("\x1b[?0u");
    type("\x1b[57443;3u");  // Alt pressed ...
    waitForOutput("\x1b[>27u");
    type("\x1b[57443;1:3u");  // ... and released
    waitForReports("AltDown\nAltUp\n");
    type("\x1b[113;;113u");  // q in the protocol's form
    ASSERT_TRUE(WIFEXITED(waitForChild(0)));
    size_t pop = output_.rfind("\x1b[<u");
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(pop, output_.rfind("\x1b[?1049l"));
    expectTerminalAsFound();
}

TEST_F(TerminalConsoleTest, SmallTerminalAsksToBeEnlargedAndIsRedrawnAfter) {
    startConsole();
    size_t beforeShrink = output_.size();
    setSize(20, 60);
    kill(child_, SIGWINCH);
    waitForOutput("Please enlarge the terminal to 80 x 25.", beforeShrink);

    size_t beforeGrow = output_.size();
    setSize(30, 100);
    kill(child_, SIGWINCH);
    waitForOutput("READY", beforeGrow);
    type("q");
    ASSERT_TRUE(WIFEXITED(waitForChild(0)));
    expectTerminalAsFound();
}

std::string sgrMouse(int button, int column, int row, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
           std::to_string(row) + final;
}

std::string digitKeys(int count) {
    std::string reports;
    for (int i = 0; i < count; ++i) reports += "Key " + std::to_string('0' + i % 10) + "\n";
    return reports;
}

// A burst typed while the program does not read: at most 15 keys wait, the
// rest is dropped with one beep; nothing reaches the program while the
// terminal is too small, and everything works once it is large enough.
TEST_F(TerminalConsoleTest, BurstsKeepFifteenKeysAndATooSmallTerminalTakesNothing) {
    std::string digits, drag = sgrMouse(0, 1, 5, 'M');
    for (int i = 0; i < 2000; ++i) digits += static_cast<char>('0' + i % 10);
    for (int column = 2; column <= 200; ++column) drag += sgrMouse(32, column % 80 + 1, 5, 'M');
    struct Case {
        const char* name;
        int rows;
        std::string bytes;
        std::string reports;
        size_t bells;
        bool growsFirst = false;  // the terminal is 80x25 before the burst is read
    } cases[] = {
        {"100 keys", 25, digits.substr(0, 100), digitKeys(15), 1},
        {"a long paste", 25, "\x1b[200~" + digits + "\x1b[201~", digitKeys(15), 1},
        {"many mouse moves", 25, drag + sgrMouse(0, 41, 5, 'm'),
         "Mouse 5,1 left\nMouse 5,41 left\nMouse 5,41\n", 0},
        {"Enter, Ctrl-X, Enter and a click in a too small terminal", 24,
         "\r\x18\r" + sgrMouse(0, 10, 5, 'M') + sgrMouse(0, 10, 5, 'm'), "", 1},
        {"keys typed while too small and read once it grew", 24, "\r\x18\r", "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSize(c.rows, 80);
        const size_t from = output_.size();
        startConsole({.gated = true});
        type(c.bytes);
        const size_t beforeGrow = output_.size();
        auto grow = [&] {
            setSize(25, 80);
            kill(child_, SIGWINCH);
        };
        if (c.growsFirst) grow();
        go(c.bytes.size());
        if (c.bells > 0) waitForOutput("\a", from);  // the burst is taken
        waitForReports(c.reports);
        if (!c.growsFirst) grow();
        if (c.rows < 25) waitForOutput("READY", beforeGrow);
        type("x");
        waitForReports("Key 120\n");
        quit();
        EXPECT_EQ(bellsSince(from), c.bells);
        renewReports();
    }
}

// The look for Esc that saving, printing and programming make counts an Esc
// still held for its time-out.
TEST_F(TerminalConsoleTest, TheEscCheckWaitsOutALoneEsc) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string reports;
    } cases[] = {
        {"Enter and Esc together", "\r\x1b", "Key 13\nEsc check Key 27\nKey 27\n"},
        {"Enter and Up together", "\r\x1b[A", "Key 13\nEsc check Key 0 72\nKey 0 72\n"},
        {"Enter and Alt+f together",
         "\r\x1b"
         "f",
         "Key 13\nEsc check AltDown\nAltDown\nKey 0 33\nAltUp\n"},
        {"Enter alone", "\r", "Key 13\nEsc check nothing\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startConsole({.gated = true, .escCheckAfterEnter = true});
        type(c.bytes);
        go(c.bytes.size());
        waitForReports(c.reports);
        quit();
        renewReports();
    }
}

// A paste start without its end takes what follows as pasted text (where
// control keys are nothing) only until a quiet time.
TEST_F(TerminalConsoleTest, APasteStartAloneEndsAfterAQuietTime) {
    startConsole();
    type("\x1b[200~");
    auto deadline = Clock::now() + patience;
    while (reported_.find("Key 3\n") == std::string::npos) {
        ASSERT_LT(Clock::now(), deadline) << "Ctrl-C never came through";
        type("\x03");  // dropped while it counts as pasted
        auto look = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < look && reported_.empty()) {
            pollfd readable{reports_[0], POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            char buffer[256];
            ssize_t count = read(reports_[0], buffer, sizeof buffer);
            if (count > 0) reported_.append(buffer, static_cast<size_t>(count));
        }
    }
    waitForReports("Key 3\n");
    type("\x1b[24~\x18");
    waitForReports("AltDown\nAltUp\nKey 24\n");
    quit();
}

// A terminal's string (here an answer to a colour query) is no keys, also
// when its parts come further apart than the Esc time-out; one without its
// end lasts only until a quiet time.
TEST_F(TerminalConsoleTest, ATerminalsStringIsNoKeysAndOneWithoutItsEndEndsAfterAQuietTime) {
    startConsole();
    type("\x1b]11;rgb:0000/");
    const auto gap = Clock::now() + std::chrono::milliseconds(80);  // beyond the Esc time-out
    while (Clock::now() < gap) readOutput(10);
    type("0000/0000\x1b\\x");
    waitForReports("Key 120\n");
    type("\x1b]11;rgb:0000/0000/0000");
    auto deadline = Clock::now() + patience;
    while (reported_.find("Key 3\n") == std::string::npos) {
        ASSERT_LT(Clock::now(), deadline) << "Ctrl-C never came through";
        type("\x03");  // dropped while it counts as part of the string
        auto look = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < look && reported_.empty()) {
            pollfd readable{reports_[0], POLLIN, 0};
            if (poll(&readable, 1, 20) <= 0) continue;
            char buffer[256];
            ssize_t count = read(reports_[0], buffer, sizeof buffer);
            if (count > 0) reported_.append(buffer, static_cast<size_t>(count));
        }
    }
    waitForReports("Key 3\n");
    quit();
}

TEST_F(TerminalConsoleTest, ABurstOfEventsCostsOneUpdate) {
    startConsole({.gated = true, .drawEach = true});
    const size_t from = output_.size();
    type("abc");
    go(3);
    waitForReports("Key 97\nKey 98\nKey 99\n");
    waitForOutput("z", from);
    const std::string update = output_.substr(from);
    EXPECT_EQ(update.find_first_of("xy"), std::string::npos) << update;
    quit();
}

// tmux erases in colour, though its entry does not say so: once its answer
// names it, runs of blanks are erased instead of written.
TEST_F(TerminalConsoleTest, TmuxsAnswerMakesRunsOfBlanksErased) {
    startConsole({.drawEach = true});
    size_t from = output_.size();
    type("a");
    waitForOutput("x", from);
    EXPECT_NE(output_.find(std::string(40, ' '), from), std::string::npos);
    type("\x1b[>84;0;0c");
    type("b");
    waitForOutput("y", from);
    from = output_.find("y", from);
    type("c");
    waitForOutput("z", from);
    EXPECT_NE(output_.find("\x1b[40X", from), std::string::npos) << output_.substr(from);
    quit();
}

}  // namespace
}  // namespace platform
