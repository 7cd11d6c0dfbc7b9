/*
 * Checks which leftover temporary files a save clears away. The test fills a directory with names
 * built by temporaryFileName, backdates some of them, saves through PosixFileSystem and compares
 * the remaining entries. A file goes when its maker has ended, it is a regular file and it is old
 * enough.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "kit/test_directory.h"
#include "platform/posix_file_system.h"
#include "platform/temporary_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t endedProcess() {
    // The child must be waited for: until then it remains a zombie that still answers a null
    // signal and would count as running.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// Makes the file at path as old as a stale one.
void age(const fs::path& path) {
    // Call this after the last write, which would renew the time. The extra second puts the age
    // clearly past the limit.
    fs::last_write_time(
        path, fs::last_write_time(path) - staleTemporaryFileAge - std::chrono::seconds(1));
}

TEST(TemporaryFilesTest, OldOnesOfEndedProcessesGoAtTheNextSaveIntoTheirDirectory) {
    testkit::TestDirectory dir;
    fs::create_directory(dir / "sub");
    fs::create_symlink("sub/REAL.DAT", dir / "link.DAT");
    const pid_t ended = endedProcess();
    const std::string stale = temporaryFileName(ended, 0);
    const std::vector<std::string> kept = {
        temporaryFileName(1, 0),            // a running process
        temporaryFileName(::getpid(), 90),  // this one
        ".zorvin-x-0.tmp",
        temporaryFileName(ended, 2),  // too young: perhaps another system's process
    };
    for (const std::string& name : kept) dir.write(name, "kept");
    // These three are aged so that their names alone must protect them; kept[3] stays fresh and is
    // protected by its age.
    for (const std::string& name : {kept[0], kept[1], kept[2]}) age(dir / name);
    dir.write(stale, "stale");
    dir.write("sub/" + stale, "stale");
    age(dir / stale);
    age(dir / "sub" / stale);
    fs::create_directory(dir / temporaryFileName(ended, 1));  // only files are removed
    age(dir / temporaryFileName(ended, 1));

    PosixFileSystem files{dir.path().string()};
    // link.DAT leads into sub, so the save cleans the directory of the link's target, not the one
    // holding the link.
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files.create("link.DAT", writer).ok());
    ASSERT_TRUE(writer->commit().ok());
    EXPECT_TRUE(fs::exists(dir / stale)) << "a save into sub leaves the others' directory alone";
    EXPECT_FALSE(fs::exists(dir / "sub" / stale));

    // This save lands in dir itself, and now the stale file there has to go.
    ASSERT_TRUE(files.create("X.DAT", writer).ok());
    ASSERT_TRUE(writer->commit().ok());
    std::vector<std::string> entries = dir.entries();
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {temporaryFileName(ended, 1), "X.DAT", "link.DAT", "sub"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace platform
