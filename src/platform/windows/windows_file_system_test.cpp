// What the Windows file system adds to the contract of file_system.h (whose
// test runs against it too): names in any letter case, the names Windows
// would read otherwise, read-only files, and temporary files that go with
// the process that wrote them.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "kit/test_directory.h"
#include "platform/file_system.h"
#include "platform/temporary_files.h"

namespace platform {
namespace {

class WindowsFileSystemTest : public testing::Test {
  protected:
    testkit::TestDirectory dir;
    std::unique_ptr<FileSystem> files = systemFileSystem(dir.path().string());

    Status save(std::string_view name, std::string_view contents) {
        std::unique_ptr<FileWriter> writer;
        if (Status s = files->create(name, writer); !s.ok()) return s;
        if (Status s = writer->write(contents); !s.ok()) return s;
        return writer->commit();
    }
};

TEST(WindowsPathTest, APathIsItsDirectoryAndTheNameInIt) {
    const struct {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"X.DAT", ".", "X.DAT"},         {"data\\X.DAT", "data", "X.DAT"},
        {"data/X.DAT", "data", "X.DAT"}, {"C:\\data\\X.DAT", "C:\\data", "X.DAT"},
        {"C:\\X.DAT", "C:\\", "X.DAT"},  {"C:X.DAT", "C:", "X.DAT"},
        {"\\X.DAT", "\\", "X.DAT"},      {"\\\\server\\share\\X.DAT", "\\\\server\\share", "X.DAT"},
    };
    for (const auto& c : cases) {
        const PathInDirectory split = splitPath(c.path);
        EXPECT_EQ(split.directory, c.directory) << c.path;
        EXPECT_EQ(split.name, c.name) << c.path;
    }
}

TEST_F(WindowsFileSystemTest, NamesAreFoundWhateverTheirLetterCase) {
    dir.write("Fleet.DAT", "old");
    std::string contents;
    ASSERT_TRUE(files->read("FLEET.dat", contents).ok());
    EXPECT_EQ(contents, "old");
    ASSERT_TRUE(save("fleet.dat", "new").ok());
    // The file replaced keeps the name as the directory holds it.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Fleet.DAT"});
    EXPECT_EQ(dir.contents("Fleet.DAT"), "new");
    EXPECT_TRUE(files->remove("FLEET.DAT").ok());
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

TEST_F(WindowsFileSystemTest, NamesWindowsWouldReadOtherwiseAreRefused) {
    dir.write("X.DAT", "x");
    for (const char* name : {"CON", "nul.dat", "COM1", "LPT1.TXT", "X.DAT.", "X.DAT ", "...",
                             "..\\X.DAT", "C:X.DAT", "X.DAT:hidden"}) {
        std::string contents;
        std::unique_ptr<FileWriter> writer;
        EXPECT_FALSE(files->read(name, contents).ok()) << name;
        EXPECT_FALSE(files->create(name, writer).ok()) << name;
        EXPECT_FALSE(writer) << name;
        EXPECT_FALSE(files->remove(name).ok()) << name;
        EXPECT_FALSE(files->probe(name).ok()) << name;
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"X.DAT"});
    EXPECT_EQ(dir.contents("X.DAT"), "x");
}

TEST_F(WindowsFileSystemTest, AReadOnlyFileIsRefusedAndKept) {
    dir.write("LOCKED.DAT", "old");
    const std::wstring path = (dir / "LOCKED.DAT").wstring();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::unique_ptr<FileWriter> writer;
    EXPECT_EQ(files->create("LOCKED.DAT", writer).condition, Condition::AccessDenied);
    EXPECT_FALSE(writer);
    EXPECT_EQ(files->remove("LOCKED.DAT").condition, Condition::AccessDenied);
    EXPECT_EQ(dir.contents("LOCKED.DAT"), "old");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFileSystemTest, ADirectoryIsNeitherReadNorWritten) {
    std::filesystem::create_directory(dir / "SUB.DAT");
    std::string contents;
    EXPECT_EQ(files->read("SUB.DAT", contents).condition, Condition::Other);
    std::unique_ptr<FileWriter> writer;
    const Status created = files->create("SUB.DAT", writer);
    EXPECT_EQ(created.reason, "Is a directory");
    EXPECT_FALSE(writer);
    EXPECT_TRUE(files->probe("SUB.DAT").ok()) << "the name is taken";
    std::vector<std::string> names;
    EXPECT_TRUE(files->list("*.dat", names).ok());
    EXPECT_EQ(names, std::vector<std::string>{}) << "only files are listed";
}

// How a process that is writing a file ends before the file is complete.
enum class Ending { Exit, Terminate };

void endWhileWriting(const std::filesystem::path& directory, Ending ending) {
    std::unique_ptr<FileWriter> writer;
    if (!systemFileSystem(directory.string())->create("OLD.DAT", writer).ok() ||
        !writer->write("partial").ok()) {
        ExitProcess(1);
    }
    // ExitProcess is what Ctrl-C and Ctrl-Break do by default; closing the
    // console window, or the end from outside, terminates the process.
    if (ending == Ending::Exit) ExitProcess(3);
    TerminateProcess(GetCurrentProcess(), 3);
}

// A death test's child runs this program again, through the test up to the
// statement that ends it, with a fixture of its own: it finds the directory
// of its parent in its environment.
constexpr const wchar_t* parentDirectory = L"ZORVIN_TEST_PARENT_DIRECTORY";

std::filesystem::path directoryOfTheParent(const testkit::TestDirectory& own) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(parentDirectory, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return std::filesystem::path(std::wstring(path, length));
    SetEnvironmentVariableW(parentDirectory, own.path().wstring().c_str());
    return own.path();
}

TEST_F(WindowsFileSystemTest, TheTemporaryFileGoesWithTheProcess) {
    const std::filesystem::path directory = directoryOfTheParent(dir);
    std::ofstream(directory / "OLD.DAT", std::ios::binary) << "old";
    for (const Ending ending : {Ending::Exit, Ending::Terminate}) {
        EXPECT_EXIT(endWhileWriting(directory, ending), testing::ExitedWithCode(3), "");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"OLD.DAT"});
        EXPECT_EQ(dir.contents("OLD.DAT"), "old");
    }
    SetEnvironmentVariableW(parentDirectory, nullptr);
}

// The id of a process that has ended.
pid_t endedProcess() {
    wchar_t command[] = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start cmd.exe: " << GetLastError();
        return 0;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<pid_t>(process.dwProcessId);
}

TEST_F(WindowsFileSystemTest, TemporaryFilesOfEndedProcessesGoAtTheNextSave) {
    const std::string stale = temporaryFileName(endedProcess(), 0);
    const std::string own = temporaryFileName(static_cast<pid_t>(GetCurrentProcessId()), 90);
    const std::string young = temporaryFileName(endedProcess(), 2);
    dir.write(stale, "stale");
    dir.write(own, "kept");
    dir.write(young, "kept: perhaps another system's process");
    const std::string folder = temporaryFileName(endedProcess(), 1);
    std::filesystem::create_directory(dir / folder);
    // As old as a stale one, but for `young`: the last write an hour ago.
    for (const std::string& name : {stale, own, folder}) {
        HANDLE entry = CreateFileW((dir / name).wstring().c_str(), FILE_WRITE_ATTRIBUTES, 0,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(entry, INVALID_HANDLE_VALUE) << name;
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER then{{now.dwLowDateTime, now.dwHighDateTime}};
        then.QuadPart -= 3600ULL * 10000000;
        const FILETIME old{then.LowPart, then.HighPart};
        EXPECT_TRUE(SetFileTime(entry, nullptr, nullptr, &old)) << name;
        CloseHandle(entry);
    }
    ASSERT_TRUE(save("X.DAT", "x").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_TRUE(std::filesystem::exists(dir / own));
    EXPECT_TRUE(std::filesystem::exists(dir / young));
    EXPECT_EQ(dir.entries().size(), 4u) << "only files are removed";
}

}  // namespace
}  // namespace platform
