/*
 * Gives the terminal back when a signal or the program's exit calls for it, and turns continue and
 * resize signals into bytes on a pipe. The handlers share one static session, which
 * installTerminalSignals fills before it installs the first of them. markTerminalEntered arms
 * restoreTerminal, which disarms itself when it runs. A session ends with restoreTerminal and then
 * removeTerminalSignals, since removal clears the flag and the descriptor that restoring needs.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL,  SIGABRT};
// A signal given to install must be listed here, or its earlier action is neither saved nor put
// back.
constexpr int sessionSignals[] = {SIGTERM, SIGHUP, SIGINT,  SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS,
                                  SIGFPE,  SIGILL, SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};

// The one place signal handlers can reach: filled in before any handler is
// installed and changed only with signals blocked.
struct SignalSession {
    bool active = false;
    int terminal = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    termios original{};
    // A fixed array, filled in advance, because a handler must not allocate.
    char leave[256]{};
    size_t leaveLength = 0;
    volatile sig_atomic_t entered = 0;
    struct sigaction previous[NSIG] {};
    bool installed[NSIG]{};
};
SignalSession session;

void writeFully(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void onEndingSignal(int signal) {
    int savedErrno = errno;
    restoreTerminal();
    // The signal takes its earlier course as soon as this handler returns.
    sigaction(signal, &session.previous[signal], nullptr);
    // The signal is blocked while its handler runs, so this one stays pending until the return and
    // then meets the action just put back.
    raise(signal);
    errno = savedErrno;
}

void onStop(int) {
    int savedErrno = errno;
    restoreTerminal();
    struct sigaction stop {
    }, ours{};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &ours);
    sigset_t stopSet;
    sigemptyset(&stopSet);
    sigaddset(&stopSet, SIGTSTP);
    // SIGTSTP is blocked inside its own handler; without this the raise below would stay pending
    // and the program would run on with its terminal already restored.
    sigprocmask(SIG_UNBLOCK, &stopSet, nullptr);
    raise(SIGTSTP);  // stopped here until SIGCONT
    sigprocmask(SIG_BLOCK, &stopSet, nullptr);
    sigaction(SIGTSTP, &ours, nullptr);
    errno = savedErrno;
}

void onWake(int signal) {
    int savedErrno = errno;
    char byte = signal == SIGWINCH ? 'w' : 'c';
    if (write(session.wakeWrite, &byte, 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = savedErrno;
}

void install(int signal, void (*handler)(int), bool blockAll) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    if (blockAll) {
        // With everything blocked, no second handler can cut into the restoring of the terminal.
        sigfillset(&action.sa_mask);
    } else {
        sigemptyset(&action.sa_mask);
    }
    sigaction(signal, &action, nullptr);
    session.installed[signal] = true;
}

// Runs with every signal blocked, so no handler sees half a change.
template <typename Change>
void withSignalsBlocked(Change change) {
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    change();
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

int installTerminalSignals(int terminal, const termios& original, std::string_view leave) {
    if (session.active) return -1;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    for (int end : pipeEnds) {
        // A write to a full pipe then fails at once, where a blocking one would hang the program
        // inside onWake.
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    static bool exitHookRegistered = false;
    if (!exitHookRegistered) {
        std::atexit(restoreTerminal);  // also when the program ends without unwinding
        exitHookRegistered = true;
    }
    withSignalsBlocked([&] {
        session.active = true;
        session.terminal = terminal;
        session.wakeRead = pipeEnds[0];
        session.wakeWrite = pipeEnds[1];
        session.original = original;
        session.entered = 0;
        for (int signal : sessionSignals) {
            // Reads the earlier action without changing it. This has to come before install, which
            // would otherwise be what is saved, and it shows which signals were ignored.
            sigaction(signal, nullptr, &session.previous[signal]);
            session.installed[signal] = false;
        }
    });
    setTerminalLeaveBytes(leave);
    for (int signal : endingSignals) {
        if (session.previous[signal].sa_handler != SIG_IGN) install(signal, onEndingSignal, true);
    }
    if (session.previous[SIGTSTP].sa_handler != SIG_IGN) install(SIGTSTP, onStop, true);
    install(SIGCONT, onWake, false);
    install(SIGWINCH, onWake, false);
    return pipeEnds[0];
}

void removeTerminalSignals() {
    if (!session.active) return;
    // The handlers go before the pipe is closed, so onWake cannot write to a closed descriptor, or
    // to another file that has since taken its number.
    for (int signal : sessionSignals) {
        if (session.installed[signal]) sigaction(signal, &session.previous[signal], nullptr);
        session.installed[signal] = false;
    }
    withSignalsBlocked([] {
        close(session.wakeRead);
        close(session.wakeWrite);
        session.active = false;
        session.entered = 0;
        session.terminal = -1;
    });
}

void setTerminalLeaveBytes(std::string_view leave) {
    withSignalsBlocked([&] {
        // At most 256 bytes are kept.
        session.leaveLength = std::min(leave.size(), sizeof session.leave);
        std::memcpy(session.leave, leave.data(), session.leaveLength);
    });
}

void markTerminalEntered() {
    session.entered = 1;
}

bool terminalEntered() {
    return session.entered != 0;
}

void restoreTerminal() {
    if (!session.entered || session.terminal < 0) return;
    // Cleared before the writing, so a later call, such as the exit hook after an explicit
    // restore, sends nothing twice.
    session.entered = 0;
    writeFully(session.terminal, session.leave, session.leaveLength);
    tcsetattr(session.terminal, TCSANOW, &session.original);
}

bool terminalSuspendAllowed() {
    return session.installed[SIGTSTP];
}

}  // namespace platform
