/*
 * Checks that a signal which ends the process in the middle of a write also removes the unfinished
 * temporary file and leaves the older file as it was. The signal tests fork a child that starts
 * replacing OLD.DAT and reports over a pipe once its bytes are written; the parent then sends the
 * signal, learns from the wait status how the child ended, and lists the directory. The last test
 * stays in this process and compares the signal actions before, during and after two overlapping
 * writes.
 */
#include "platform/pending_temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>

#include "kit/test_directory.h"
#include "platform/posix_file_system.h"
#include "platform/terminal_signals.h"

namespace platform {
namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// A child process that starts replacing OLD.DAT in `dir` and waits there to
// be ended, the write unfinished.
class WritingChild {
  public:
    // `prepare` runs in the child before the write starts.
    template <typename Prepare>
    WritingChild(const testkit::TestDirectory& dir, Prepare prepare) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            prepare();
            PosixFileSystem files{dir.path().string()};
            std::unique_ptr<FileWriter> writer;
            // Leaves with _exit, so that the forked copy runs none of the parent's exit handlers
            // or destructors.
            if (!files.create("OLD.DAT", writer).ok() || !writer->write("new").ok()) ::_exit(1);
            if (::write(ready[1], "r", 1) != 1) ::_exit(1);
            // A loop, because pause returns whenever a signal handler has run and returned.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        pollfd fd{ready[0], POLLIN, 0};
        char byte = 0;
        // The parent has closed its own write end, so a child that exits early gives end of file
        // here: read returns 0 and writing_ stays false, without waiting out the 30 seconds.
        writing_ = ::poll(&fd, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~WritingChild() {
        // A child already reaped by end must not be signalled again: its process id may belong to
        // another process by now.
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool writing() const { return writing_; }

    // Sends `signal` and waits for the child; the signal that ended it, or 0.
    int end(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        // A child that left by exiting yields 0, so a handler that cleaned up and then called exit
        // would fail the comparison with the signal sent.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

  private:
    pid_t pid_ = -1;
    bool writing_ = false;
    bool ended_ = false;
};

std::size_t temporaryFileCount(const testkit::TestDirectory& dir) {
    std::size_t count = 0;
    // The comparison adds 1 for a name with the prefix and 0 for any other.
    for (const std::string& name : dir.entries()) count += name.starts_with(".zorvin-");
    return count;
}

TEST(PendingTemporaryFilesTest, AnEndingSignalRemovesTheUnfinishedFile) {
    for (int signal : endingSignals) {
        testkit::TestDirectory dir;
        dir.write("OLD.DAT", "old");
        WritingChild child(dir, [] {});
        ASSERT_TRUE(child.writing()) << signal;
        // Shows that there was a temporary file to remove; without this the listing after the
        // signal would prove little.
        EXPECT_EQ(temporaryFileCount(dir), 1u) << signal;
        EXPECT_EQ(child.end(signal), signal) << "the signal still ends the program";
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"}) << signal;
        EXPECT_EQ(dir.contents("OLD.DAT"), "old") << signal;
    }
}

TEST(PendingTemporaryFilesTest, TheTerminalSessionIsGivenBackToo) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slavePath = ::ptsname(master);
    testkit::TestDirectory dir;
    dir.write("OLD.DAT", "old");
    // Runs in the child, on its copy of this stack frame, so capturing slavePath by reference is
    // sound after the fork.
    WritingChild child(dir, [&] {
        const int terminal = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY);
        termios original{};
        ::tcgetattr(terminal, &original);
        installTerminalSignals(terminal, original, "LEAVE");
        markTerminalEntered();
    });
    ASSERT_TRUE(child.writing());
    EXPECT_EQ(child.end(SIGTERM), SIGTERM);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"});
    char bytes[16] = {};
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    const ssize_t n = ::read(master, bytes, sizeof bytes);
    // A failed read gives -1, which would turn into a huge length; it counts as an empty text
    // instead.
    EXPECT_EQ(std::string(bytes, n > 0 ? n : 0), "LEAVE") << "the terminal's restore ran after";
    ::close(master);
}

// The action of `signal` now.
void (*actionOf(int signal))(int) {
    // With a null new action, sigaction only reports the present one and changes nothing.
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

TEST(PendingTemporaryFilesTest, SignalsKeepTheirActionsOutsideAWriteAndIgnoredOnesStayIgnored) {
    void (*const before)(int) = actionOf(SIGTERM);
    void (*const hangUp)(int) = ::signal(SIGHUP, SIG_IGN);
    testkit::TestDirectory dir;
    PosixFileSystem files{dir.path().string()};
    std::unique_ptr<FileWriter> first, second;
    ASSERT_TRUE(files.create("A.DAT", first).ok());
    ASSERT_TRUE(files.create("B.DAT", second).ok());
    EXPECT_NE(actionOf(SIGTERM), before) << "while writing";
    EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
    ASSERT_TRUE(first->commit().ok());
    // The handler has to outlast the first commit and go only with the last pending file.
    EXPECT_NE(actionOf(SIGTERM), before) << "while B.DAT is still being written";
    second->abort();
    EXPECT_EQ(actionOf(SIGTERM), before);
    EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
    ::signal(SIGHUP, hangUp);
}

}  // namespace
}  // namespace platform
