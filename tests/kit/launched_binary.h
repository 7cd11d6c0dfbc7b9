#pragma once
// For the tests of the real binary that need more than runBinary gives: a
// program left running while the test acts on it (sends it a signal, looks
// at its lock files), with environment variables of its own, a file size
// limit, or a pseudo-terminal as its controlling terminal, which the test
// reads and types into as a user's terminal would.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kit/binary_runner.h"

namespace testkit {

// A pseudo-terminal of 80 columns and 25 rows for a program's screen; the
// test holds its controlling side.
class ScreenTerminal {
  public:
    ScreenTerminal();
    ~ScreenTerminal();
    ScreenTerminal(const ScreenTerminal&) = delete;
    ScreenTerminal& operator=(const ScreenTerminal&) = delete;

    bool ready() const { return master_ >= 0; }
    const std::string& slavePath() const { return slave_; }

    // Waits up to `patience` for `text` to come after what an earlier wait
    // found, taking everything the program writes meanwhile.
    bool waitFor(const std::string& text,
                 std::chrono::milliseconds patience = std::chrono::seconds(20));
    // Types `keys` as one write.
    void type(const std::string& keys);
    // Takes what the program has written, for a short while.
    void drain(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // Everything the program wrote so far.
    const std::string& written() const { return written_; }

  private:
    int master_ = -1;
    std::string slave_;
    std::string written_;
    size_t found_ = 0;  // where the last wait's text ended
};

struct LaunchOptions {
    std::vector<std::string> environment;  // NAME=VALUE, set besides the test's own
    // The slave path of a pseudo-terminal to be the program's controlling
    // terminal, standard input and standard output, in a session of its own;
    // empty for standard input /dev/null and standard output into a pipe.
    std::string terminal;
    // A limit on the size of the files the program writes (RLIMIT_FSIZE),
    // with SIGXFSZ ignored, so that a write beyond it is cut short or fails
    // as on a full disk.
    std::optional<long> fileSizeLimit;
};

// A program running in `directory`, its standard output and standard error
// taken by a thread of the test as it writes them. SIGTERM, SIGINT, SIGHUP
// and SIGQUIT have their default actions in it, whatever the test's are.
// Killed and waited for when the object goes.
class LaunchedBinary {
  public:
    LaunchedBinary(const std::string& binary, const std::vector<std::string>& args,
                   const std::filesystem::path& directory, const LaunchOptions& options = {});
    ~LaunchedBinary();
    LaunchedBinary(const LaunchedBinary&) = delete;
    LaunchedBinary& operator=(const LaunchedBinary&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // What it has written on standard error so far.
    std::string err() const;

    // Sends `signal` and waits for the program to end. The signal that
    // ended it, or 0 when it exited.
    int endWith(int signal);
    // Waits up to `patience` for the program to end (killing it after that),
    // with all it wrote.
    RunResult finish(std::chrono::seconds patience = std::chrono::seconds(60));

  private:
    int waitForEnd(std::chrono::seconds patience);
    void take();  // the thread that reads the pipes

    pid_t pid_ = -1;
    int raw_ = 0;  // the wait status once ended
    bool ended_ = false;
    int outFd_ = -1;
    int errFd_ = -1;
    mutable std::mutex mutex_;
    std::string out_;
    std::string err_;
    std::thread reader_;
};

}  // namespace testkit
