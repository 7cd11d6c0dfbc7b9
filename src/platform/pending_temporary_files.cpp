#include "platform/pending_temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The names the signal handler unlinks. A slot is filled before it is
// marked used and cleared after, always with every signal blocked.
struct PendingFile {
    char path[PATH_MAX];
    volatile sig_atomic_t used;
};

struct PendingFiles {
    PendingFile files[maxPendingFiles];
    std::size_t count = 0;
    struct sigaction previous[NSIG];
    bool installed[NSIG];
};
PendingFiles pending{};

void onEndingSignal(int signal) {
    const int savedErrno = errno;
    for (const PendingFile& file : pending.files) {
        if (file.used) ::unlink(file.path);
    }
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

void registerFile(const std::string& path) {
    if (path.size() >= PATH_MAX) return;
    for (PendingFile& file : pending.files) {
        if (file.used) continue;
        std::memcpy(file.path, path.c_str(), path.size() + 1);
        file.used = 1;
        if (pending.count++ == 0) installHandlers();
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

void forgetPendingFile(const std::string& path) {
    withSignalsBlocked([&] {
        for (PendingFile& file : pending.files) {
            if (!file.used || path != file.path) continue;
            file.used = 0;
            if (--pending.count == 0) restoreHandlers();
            return;
        }
    });
}

}  // namespace platform
