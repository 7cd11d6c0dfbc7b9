#include "platform/pending_temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The names the signal handler unlinks. A slot is filled before it is
// marked used and cleared after, always with every signal blocked. The
// marks are kept apart from the names, so that looking for a free slot
// touches one page and not every name's.
struct PendingFiles {
    volatile sig_atomic_t used[maxPendingFiles];
    pid_t owner[maxPendingFiles];  // the process that made each file
    char paths[maxPendingFiles][PATH_MAX];
    std::size_t count = 0;
    struct sigaction previous[NSIG];
    bool installed[NSIG];
    bool exitHookRegistered;
};
PendingFiles pending{};

// Unlinks every pending file of this process. Async-signal-safe.
void unlinkPendingFiles() {
    const pid_t self = ::getpid();
    for (std::size_t i = 0; i < maxPendingFiles; ++i) {
        if (pending.used[i] && pending.owner[i] == self) ::unlink(pending.paths[i]);
    }
}

void onEndingSignal(int signal) {
    const int savedErrno = errno;
    unlinkPendingFiles();
    // The signal takes its earlier course as soon as this handler returns.
    ::sigaction(signal, &pending.previous[signal], nullptr);
    ::raise(signal);
    errno = savedErrno;
}

// Puts the handler in place of the signals' present actions; ignored
// signals stay ignored.
void installHandlers() {
    for (int signal : endingSignals) {
        ::sigaction(signal, nullptr, &pending.previous[signal]);
        pending.installed[signal] = pending.previous[signal].sa_handler != SIG_IGN;
        if (!pending.installed[signal]) continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        action.sa_flags = SA_RESTART;
        sigfillset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

void restoreHandlers() {
    for (int signal : endingSignals) {
        if (pending.installed[signal]) ::sigaction(signal, &pending.previous[signal], nullptr);
        pending.installed[signal] = false;
    }
}

// Runs `change` with every signal blocked, so that no handler sees half of it.
template <typename Change>
void withSignalsBlocked(Change change) {
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old);
    change();
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// At exit, what is still pending goes too: a program that ends by exit()
// without unwinding (a fatal message of the full-screen program) runs no
// destructor that would remove it.
void onExit() {
    withSignalsBlocked([] { unlinkPendingFiles(); });
}

void registerFile(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    if (!pending.exitHookRegistered) {
        std::atexit(onExit);
        pending.exitHookRegistered = true;
    }
    for (std::size_t i = 0; i < maxPendingFiles; ++i) {
        if (pending.used[i]) continue;
        std::memcpy(pending.paths[i], path.c_str(), path.size() + 1);
        pending.owner[i] = ::getpid();
        pending.used[i] = 1;
        if (pending.count++ == 0) installHandlers();
        return;
    }
}

// Called with every signal blocked.
void unregisterFile(const std::string& path) {
    for (std::size_t i = 0; i < maxPendingFiles; ++i) {
        if (!pending.used[i] || path != pending.paths[i]) continue;
        pending.used[i] = 0;
        if (--pending.count == 0) restoreHandlers();
        return;
    }
}

}  // namespace

int createPendingFile(const std::string& path, mode_t mode) {
    int fd = -1;
    int error = 0;
    withSignalsBlocked([&] {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        error = errno;
        if (fd >= 0) registerFile(path);
    });
    errno = error;
    return fd;
}

int linkPendingFile(const std::string& existing, const std::string& path) {
    int result = -1;
    int error = 0;
    withSignalsBlocked([&] {
        result = ::link(existing.c_str(), path.c_str());
        error = errno;
        if (result == 0) registerFile(path);
    });
    errno = error;
    return result;
}

void forgetPendingFile(const std::string& path) {
    withSignalsBlocked([&] { unregisterFile(path); });
}

void removePendingFile(const std::string& path) {
    withSignalsBlocked([&] {
        ::unlink(path.c_str());
        unregisterFile(path);
    });
}

}  // namespace platform
