/*
 * Runs findWriteTarget and directoryOf against real files, symbolic links, a FIFO and a pipe. The
 * fixture sets up a directory holding one regular file, and each test adds the links it needs
 * before it walks a table of cases. The tables cover the three kinds of target and the refusals,
 * checking the path reached as well as the kind. A failing case prints its own name, since many
 * cases share one loop.
 */
#include "platform/write_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kit/test_directory.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class WriteTargetTest : public testing::Test {
  protected:
    WriteTargetTest() {
        fs::create_directory(dir_ / "sub");
        // The three bytes written here are the size that the first test expects in `existing`.
        dir_.write("sub/REAL.DAT", "old");
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The text is stored in the link as given and its destination need not exist, which is what
    // allows dangling links and loops.
    void link(const std::string& name, const std::string& text) const {
        fs::create_symlink(text, dir_ / name);
    }

    testkit::TestDirectory dir_;
};

TEST_F(WriteTargetTest, LinksAreFollowedToTheFileAtTheirEnd) {
    link("direct.DAT", "sub/REAL.DAT");
    link("hop.DAT", "direct.DAT");
    link("chain.DAT", "hop.DAT");
    link("sub/inner.DAT", "REAL.DAT");  // relative to the link's own directory
    link("viaSub.DAT", "sub/inner.DAT");
    link("absolute.DAT", path("sub/REAL.DAT"));
    link("dangling.DAT", "sub/NEW.DAT");
    const struct {
        const char* name;
        WriteTargetKind kind;
        const char* end;
    } cases[] = {
        {"sub/REAL.DAT", WriteTargetKind::RegularFile, "sub/REAL.DAT"},
        {"NONE.DAT", WriteTargetKind::NewFile, "NONE.DAT"},
        {"direct.DAT", WriteTargetKind::RegularFile, "sub/REAL.DAT"},
        {"chain.DAT", WriteTargetKind::RegularFile, "sub/REAL.DAT"},
        {"viaSub.DAT", WriteTargetKind::RegularFile, "sub/REAL.DAT"},
        {"absolute.DAT", WriteTargetKind::RegularFile, "sub/REAL.DAT"},
        {"dangling.DAT", WriteTargetKind::NewFile, "sub/NEW.DAT"},
    };
    for (const auto& c : cases) {
        WriteTarget target;
        ASSERT_TRUE(findWriteTarget(path(c.name), "X", target).ok()) << c.name;
        EXPECT_EQ(target.kind, c.kind) << c.name;
        // For NONE.DAT and dangling.DAT there is no file at the end, only its directory. So the
        // directories are compared as places on disk and the last names as text.
        EXPECT_TRUE(
            fs::equivalent(fs::path(target.path).parent_path(), (dir_ / c.end).parent_path()))
            << c.name << " ends at " << target.path;
        EXPECT_EQ(fs::path(target.path).filename(), fs::path(c.end).filename()) << c.name;
    }
    WriteTarget target;
    ASSERT_TRUE(findWriteTarget(path("chain.DAT"), "X", target).ok());
    EXPECT_EQ(target.existing.st_size, 3) << "the status of the file at the end";
}

TEST_F(WriteTargetTest, WhatCannotBeReplacedIsAStream) {
    ASSERT_EQ(::mkfifo(path("PIPE.DAT").c_str(), 0600), 0);
    link("pipeLink.DAT", "PIPE.DAT");
    // A link of /proc names an open file: its text is not followed.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The descriptor must stay open while the cases run, or this /proc entry would be gone.
    // open.DAT itself lies outside /proc, so it is followed one step, and the walk stops at the
    // entry it names.
    const std::string openFile = "/proc/self/fd/" + std::to_string(ends[1]);
    link("open.DAT", openFile);
    const struct {
        const char* name;
        std::string end;
    } cases[] = {
        {"PIPE.DAT", path("PIPE.DAT")},
        {"pipeLink.DAT", path("PIPE.DAT")},
        {"open.DAT", openFile},
    };
    for (const auto& c : cases) {
        WriteTarget target;
        ASSERT_TRUE(findWriteTarget(path(c.name), "X", target).ok()) << c.name;
        EXPECT_EQ(target.kind, WriteTargetKind::Stream) << c.name;
        EXPECT_EQ(target.path, c.end) << c.name;
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST_F(WriteTargetTest, DirectoriesAndEndlessChainsAreRefused) {
    link("dirLink.DAT", "sub");
    link("loopA.DAT", "loopB.DAT");
    // Neither loop reaches a file, so findWriteTarget gives up after its 41 passes, links 0 to 40,
    // and reports ELOOP.
    link("loopB.DAT", "loopA.DAT");
    link("self.DAT", "self.DAT");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"sub", "Is a directory"},
        {"dirLink.DAT", "Is a directory"},
        {"loopA.DAT", "Too many levels of symbolic links"},
        {"self.DAT", "Too many levels of symbolic links"},
        {"sub/REAL.DAT/x", "Not a directory"},
    };
    for (const auto& c : cases) {
        WriteTarget target;
        // The name passed differs from each path, so the subject check shows that a refusal
        // carries `name` and not the path. For "sub/REAL.DAT/x" lstat fails with ENOTDIR rather
        // than ENOENT, so it is not taken for a new file.
        const Status status = findWriteTarget(path(c.name), "NAME.DAT", target);
        EXPECT_EQ(status.condition, Condition::Other) << c.name;
        EXPECT_EQ(status.subject, "NAME.DAT") << c.name;
        EXPECT_EQ(status.reason, c.reason) << c.name;
    }
}

TEST(DirectoryOfTest, PathsAndTheirDirectories) {
    const struct {
        const char* path;
        const char* directory;
    } cases[] = {
        {"X.DAT", "."}, {"./X.DAT", "."}, {"/X.DAT", "/"}, {"a/b/X.DAT", "a/b"}, {"/a/X", "/a"},
    };
    // "/X.DAT" has its only slash at position 0, where cutting before the slash would leave an
    // empty string instead of "/".
    for (const auto& c : cases) EXPECT_EQ(directoryOf(c.path), c.directory) << c.path;
}

}  // namespace
}  // namespace platform
