/*
 * Checks that a lock file goes when its holder is ended by a signal, exits or destroys the lock
 * object, and that a forked process leaves it alone. Most tests fork a child that takes the lock
 * in a scratch directory and reports through a pipe; only after that report does the test look at
 * the file or send a signal. The child's exit codes tell where it went wrong: 10 for the taking,
 * 11 for the report, 12 for an action that returned.
 */
#include "platform/port_lock_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/test_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A device to lock: any file that exists has a lock name.
class PortLockFileTest : public testing::Test {
  protected:
    void SetUp() override { devices.write("ttyTEST0", ""); }
    std::string device() const { return (devices / "ttyTEST0").string(); }
    fs::path lockFile() const { return locks / "LCK..ttyTEST0"; }

    // A child that takes the lock, tells the test, and then does `then`.
    template <typename Then>
    pid_t childHoldingTheLock(Then then) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::unique_ptr<PortLockFile> lock;
            if (!PortLockFile::take(locks.path().string(), device(), lock).ok() || !lock) {
                ::_exit(10);
            }
            if (::write(ready[1], "r", 1) != 1) ::_exit(11);
            then();
            ::_exit(12);
        }
        ::close(ready[1]);
        // Waits at most 30 seconds. If the child dies early, its end of the pipe closes, poll()
        // returns and read() gives 0 bytes, so `holding` is false instead of the test hanging.
        pollfd fd{ready[0], POLLIN, 0};
        char byte = 0;
        const bool holding = ::poll(&fd, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        EXPECT_TRUE(holding);
        return pid;
    }

    // Returns the raw wait status: 0 means a normal exit with code 0, and anything else needs the
    // W... macros.
    static int waitFor(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    testkit::TestDirectory devices;
    testkit::TestDirectory locks;
};

TEST_F(PortLockFileTest, AnEndingSignalRemovesTheLockFile) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        const pid_t child = childHoldingTheLock([] {
            for (;;) ::pause();
        });
        EXPECT_TRUE(fs::exists(lockFile()));
        ::kill(child, signal);
        const int status = waitFor(child);
        // The handler restores the earlier action and raises the signal again, so the parent must
        // see a death by that signal and not an ordinary exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "it still ends";
        EXPECT_FALSE(fs::exists(lockFile()));
        EXPECT_EQ(locks.entries(), std::vector<std::string>{}) << "nor its LTMP file";
    }
}

TEST_F(PortLockFileTest, AnExitWithoutUnwindingRemovesTheLockFile) {
    // std::exit() does not destroy the child's local `lock`, so the removal has to come from the
    // exit hook.
    const pid_t child = childHoldingTheLock([] { std::exit(0); });
    EXPECT_EQ(waitFor(child), 0);
    EXPECT_FALSE(fs::exists(lockFile()));
}

TEST_F(PortLockFileTest, AForkedProcessLeavesItsParentsLockFileAlone) {
    const std::string path = lockFile().string();
    const pid_t child = childHoldingTheLock([&path] {
        const pid_t grandchild = ::fork();
        // The grandchild inherits the exit hook and the table of pending files, but the owner
        // recorded there is its parent's process id, so its hook skips the file. The child then
        // leaves by _exit(), which runs no hook, with 0 if the file is still there and 20 if not.
        if (grandchild == 0) std::exit(0);  // at exit: not its lock file
        int status = 0;
        ::waitpid(grandchild, &status, 0);
        ::_exit(::access(path.c_str(), F_OK) == 0 ? 0 : 20);
    });
    EXPECT_EQ(waitFor(child), 0) << "the lock file was there after the forked process's exit";
}

TEST_F(PortLockFileTest, TheLockFileGoesWithItsObject) {
    std::unique_ptr<PortLockFile> lock;
    ASSERT_TRUE(PortLockFile::take(locks.path().string(), device(), lock).ok());
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(fs::exists(lockFile()));
    // The destructor finds this process's own id in the file and therefore removes it.
    lock.reset();
    EXPECT_FALSE(fs::exists(lockFile()));
}

}  // namespace
}  // namespace platform
