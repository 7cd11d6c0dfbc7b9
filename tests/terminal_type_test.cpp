// The full-screen program of the real binary on a pseudo-terminal that is its
// controlling terminal: a terminal type that cannot address the cursor is
// refused with one message on standard error, and nothing reaches the
// terminal; a type that can gets the screen.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A safety limit only, so that a hanging program fails the test.
constexpr auto patience = std::chrono::seconds(20);

class TerminalTypeTest : public testing::Test {
  protected:
    void SetUp() override {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        ASSERT_EQ(pipe(errors_), 0);
    }

    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(master_);
        if (errors_[0] >= 0) close(errors_[0]);
        if (errors_[1] >= 0) close(errors_[1]);
    }

    // Starts zorvin in a session of its own whose controlling terminal is the
    // pseudo-terminal, with TERM as given (unset for nothing) and standard
    // error into a pipe.
    void start(const std::optional<std::string>& term) {
        const std::string slave = ptsname(master_);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            setsid();
            const int terminal = ::open(slave.c_str(), O_RDWR);  // becomes the controlling one
            const int nothing = ::open("/dev/null", O_RDWR);
            if (terminal < 0 || nothing < 0) _exit(126);
            dup2(nothing, 0);
            dup2(nothing, 1);
            dup2(errors_[1], 2);
            term ? setenv("TERM", term->c_str(), 1) : unsetenv("TERM");
            execl(ZORVIN_BINARY, ZORVIN_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(errors_[1]);
        errors_[1] = -1;
    }

    // Waits for the program to end; its exit status, or -1 after a signal.
    int waitForExit() {
        int raw = 0;
        const auto deadline = Clock::now() + patience;
        while (waitpid(child_, &raw, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ADD_FAILURE() << "the program did not end";
                return -1;
            }
            readTerminal(20);
        }
        child_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    // What the program wrote on standard error, up to its end.
    std::string errors() {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = read(errors_[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
        return text;
    }

    // Takes what the program wrote to the terminal, waiting up to
    // `milliseconds` for the first of it.
    void readTerminal(int milliseconds) {
        pollfd readable{master_, POLLIN, 0};
        while (poll(&readable, 1, milliseconds) > 0 && (readable.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            terminal_.append(buffer, static_cast<size_t>(n));
            milliseconds = 0;
        }
    }

    int master_ = -1;
    int errors_[2] = {-1, -1};
    pid_t child_ = -1;
    std::string terminal_;
};

TEST_F(TerminalTypeTest, ATypeThatCannotAddressTheCursorIsRefusedUntouched) {
    const struct {
        std::optional<std::string> term;
        const char* message;
    } cases[] = {
        {std::nullopt, "zorvin: TERM: not set; the screen needs the terminal's type\n"},
        {"", "zorvin: TERM: not set; the screen needs the terminal's type\n"},
        {"dumb",
         "zorvin: TERM=dumb: the terminal cannot move the cursor, which the screen needs\n"},
        {"vt52", "zorvin: TERM=vt52: the terminal does not move the cursor as ANSI terminals do\n"},
        {"no-such-terminal",
         "zorvin: TERM=no-such-terminal: unknown terminal type (not in the terminfo database)\n"},
        {"\x1b]0;x\a",
         "zorvin: 'TERM=\\e]0;x\\a': unknown terminal type (not in the terminfo database)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term.value_or("(unset)"));
        TearDown();
        SetUp();
        terminal_.clear();
        start(c.term);
        EXPECT_EQ(waitForExit(), 1);
        EXPECT_EQ(errors(), c.message);
        readTerminal(0);
        EXPECT_EQ(terminal_, "");
    }
}

TEST_F(TerminalTypeTest, ATypeThatCanGetsTheScreen) {
    start("xterm-256color");
    const auto deadline = Clock::now() + patience;
    while (terminal_.find("ZORVIN") == std::string::npos) {
        ASSERT_LT(Clock::now(), deadline) << "no screen: " << terminal_;
        readTerminal(50);
    }
    EXPECT_EQ(terminal_.rfind("\x1b[?1049h", 0), 0u);  // the entry's alternate screen first
    kill(child_, SIGTERM);
    EXPECT_EQ(waitForExit(), -1);
    readTerminal(0);
    EXPECT_NE(terminal_.find("\x1b[?1049l"), std::string::npos);  // and left
    EXPECT_EQ(errors(), "");
}

}  // namespace
