/*
 * Runs a real program as a child process and collects what it writes, optionally on a
 * pseudo-terminal that the test reads and types on. The constructor prepares arguments,
 * environment and pipes, forks, and starts a reader thread that empties both pipes while the test
 * goes on. The raw wait status is fetched once and remembered, so ending, finishing and destroying
 * the object can follow each other. The collected texts are shared between the reader and the test
 * under a mutex.
 */
#include "kit/launched_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace testkit {

using Clock = std::chrono::steady_clock;

ScreenTerminal::ScreenTerminal() {
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process itself.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        // Marks the terminal as not open, so the destructor does not close the descriptor again.
        master_ = -1;
        return;
    }
    slave_ = ::ptsname(master_);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ::ioctl(master_, TIOCSWINSZ, &size);
}

ScreenTerminal::~ScreenTerminal() {
    if (master_ >= 0) ::close(master_);
}

void ScreenTerminal::drain(std::chrono::milliseconds wait) {
    pollfd readable{master_, POLLIN, 0};
    int milliseconds = static_cast<int>(wait.count());
    while (::poll(&readable, 1, milliseconds) > 0 && (readable.revents & POLLIN)) {
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        written_.append(buffer, static_cast<size_t>(n));
        // Only the first poll waits; the later ones just take what is already there.
        milliseconds = 0;
    }
}

bool ScreenTerminal::waitFor(const std::string& text, std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    for (;;) {
        const size_t at = written_.find(text, found_);
        if (at != std::string::npos) {
            // The next search starts behind this match, so waiting twice for the same text needs
            // it to be written twice.
            found_ = at + text.size();
            return true;
        }
        // Checked after the search, so text that has already been read is found even with no
        // patience left.
        if (Clock::now() > deadline) return false;
        drain(std::chrono::milliseconds(20));
    }
}

void ScreenTerminal::type(const std::string& keys) {
    if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        // The test sees the program not react.
    }
}

LaunchedBinary::LaunchedBinary(const std::string& binary, const std::vector<std::string>& args,
                               const std::filesystem::path& directory,
                               const LaunchOptions& options) {
    // Everything the child needs is made before the fork: after it, in a
    // process with threads, only async-signal-safe calls are allowed.
    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // execve() takes pointers, so argStrings must not change from here on, as a reallocation would
    // leave them dangling.
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = options.environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& own : options.environment) {
            // Names are compared up to the equals sign: an option TERM=dumb drops an inherited
            // TERM=xterm, so the child sees one value.
            replaced = replaced || own.substr(0, own.find('=')) == name;
        }
        if (!replaced) envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string dir = directory.string();

    int outPipe[2], errPipe[2];
    // O_CLOEXEC closes the original pipe ends at the exec; the copies made by dup2() stay open, as
    // they do not inherit the flag.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        if (!options.terminal.empty()) {
            ::setsid();
            // After setsid() the child leads a session without a terminal, so on Linux this open
            // makes it the controlling one.
            const int terminal = ::open(options.terminal.c_str(), O_RDWR);  // the controlling one
            if (terminal < 0) ::_exit(126);
            ::dup2(terminal, STDIN_FILENO);
            ::dup2(terminal, STDOUT_FILENO);
            if (terminal > STDERR_FILENO) ::close(terminal);
        } else {
            const int nothing = ::open("/dev/null", O_RDONLY);
            if (nothing < 0) ::_exit(126);
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(outPipe[1], STDOUT_FILENO);
        }
        ::dup2(errPipe[1], STDERR_FILENO);
        // Ignored signals and the signal mask survive an exec, so both are reset for the program
        // to react to signals as usual.
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) ::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG instead of killing the
        // program.
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // The parent's write ends are closed by now; if they stayed open, the reader would never see
    // the end of the output.
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (pid_ < 0) {
        ::close(outFd_);
        ::close(errFd_);
        return;
    }
    reader_ = std::thread([this] { take(); });
}

LaunchedBinary::~LaunchedBinary() {
    // A child already waited for is not signalled, since its process id may belong to another
    // process by then.
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        waitForEnd(std::chrono::seconds(60));
    }
    // A std::thread destroyed while still joinable would terminate the test program.
    if (reader_.joinable()) reader_.join();
}

void LaunchedBinary::take() {
    pollfd fds[] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    std::string* sinks[] = {&out_, &err_};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up without data also sets revents, and the read then returns 0 and closes
            // this end.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                const std::lock_guard lock(mutex_);
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll() skips negative descriptors, so the other pipe is served alone until it
                // ends too.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds) {
        if (p.fd >= 0) ::close(p.fd);
    }
}

std::string LaunchedBinary::err() const {
    const std::lock_guard lock(mutex_);
    return err_;
}

int LaunchedBinary::waitForEnd(std::chrono::seconds patience) {
    // A child can be reaped only once, so later calls return the stored status.
    if (ended_) return raw_;
    const auto deadline = Clock::now() + patience;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &raw_, WNOHANG);
        // 0 means the child is still running; an error other than an interruption ends the wait,
        // as there is nothing left to wait for.
        if (done == pid_ || (done < 0 && errno != EINTR)) break;
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &raw_, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended_ = true;
    return raw_;
}

int LaunchedBinary::endWith(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    const int raw = waitForEnd(std::chrono::seconds(60));
    // Gives the number of the signal that ended the program, or 0 when it exited by itself, for
    // example after handling SIGTERM.
    return WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
}

RunResult LaunchedBinary::finish(std::chrono::seconds patience) {
    RunResult result;
    if (pid_ <= 0) return result;
    const int raw = waitForEnd(patience);
    // A program on a terminal may leave a child holding the pipes; the
    // reader ends when every writer has gone.
    if (reader_.joinable()) reader_.join();
    // An exit with status 3 gives 3; a program killed because patience ran out gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::lock_guard lock(mutex_);
    result.out = out_;
    result.err = err_;
    return result;
}

}  // namespace testkit
