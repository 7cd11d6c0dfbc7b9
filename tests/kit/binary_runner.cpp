/*
 * Starts programs with posix_spawn and either collects their output or leaves them running. Both
 * routes fill a list of file actions and hand it to spawnIn, which adds the change of directory,
 * starts the program and destroys the list. runBinary then closes its own write ends, drains both
 * pipes to their ends and only then waits for the exit status. BackgroundBinary sends output to
 * files instead and keeps the pid until its destructor ends the program.
 */
#include "kit/binary_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace testkit {
namespace {

// Starts `binary` in `directory` with the file actions in `actions`, which
// it destroys. The pid, or -1 with the error number in `failure`.
pid_t spawnIn(const std::string& binary, const std::vector<std::string>& args,
              const std::filesystem::path& directory, posix_spawn_file_actions_t& actions,
              int& failure) {
    // The array borrows the character data of `binary` and `args`, so both must stay unchanged
    // until the spawn returns. The null pushed last marks the end of the list.
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // File actions run in the order they were added, so the caller's opens happen before the
    // directory changes, while a relative `binary` is resolved after it.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = -1;
    // posix_spawn returns the error number itself, which is why it is passed on through `failure`
    // and not read from errno.
    failure = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : -1;
}

// Waits for the process to end; its exit status, or -1 when a signal ended it.
int waitForExit(pid_t pid) {
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Reads both pipes to their ends, taking from whichever has data so that
// neither fills up while the program waits to write to it.
void drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[] = {&out, &err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up sets revents although only POLLIN was requested, so the read below also
            // gets to see the end of a pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // Descriptors are still open here only when poll failed with something other than EINTR.
    for (const pollfd& p : fds) {
        if (p.fd >= 0) close(p.fd);
    }
}

}  // namespace

RunResult runBinary(const std::string& binary, const std::vector<std::string>& args,
                    const std::filesystem::path& directory) {
    RunResult result;
    int outPipe[2], errPipe[2];
    // With O_CLOEXEC the program loses the original pipe descriptors at exec and keeps just the
    // copies made by dup2 as its standard output and error.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    int failure = 0;
    const pid_t pid = spawnIn(binary, args, directory, actions, failure);
    // While the parent holds a write end, the pipes never report their end and drain would not
    // return. After a failed start no writer is left, so drain returns at once with nothing.
    close(outPipe[1]);
    close(errPipe[1]);
    drain(outPipe[0], errPipe[0], result.out, result.err);
    if (pid > 0) {
        result.status = waitForExit(pid);
    } else {
        result.err = "cannot start " + binary + ": " + std::strerror(failure) + "\n";
    }
    return result;
}

BackgroundBinary::BackgroundBinary(const std::string& binary, const std::vector<std::string>& args,
                                   const std::filesystem::path& directory,
                                   const std::string& outFile, const std::string& errFile) {
    const std::string outPath = (directory / outFile).string();
    const std::string errPath = (directory / errFile).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int failure = 0;
    pid_ = spawnIn(binary, args, directory, actions, failure);
}

BackgroundBinary::~BackgroundBinary() {
    // The guard matters because kill with -1 or 0 would signal a whole set of processes instead of
    // one.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitForExit(pid_);
}

}  // namespace testkit
