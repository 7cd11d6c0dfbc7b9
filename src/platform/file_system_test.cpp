/*
 * Tests the name rules directly, then runs one set of contract tests against two file systems, the
 * real one in a test directory and an in-memory style fake. Each contract test gets a fresh
 * backend from its parameter, prepares files through put and looks at the directory through
 * entries, so neither step relies on the interface under test. Comparing entries with an expected
 * list also exposes temporary files left behind. Behaviour that differs by system, the letter case
 * of names, is carried as a flag in the parameter.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "kit/fake_file_system.h"
#include "kit/test_directory.h"

namespace platform {
namespace {

TEST(FileSystemTest, PatternMatchesWithoutRegardToLetterCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // The cases cover both ends of the name: "A.DATA" and "DISPLAY.CFGX" fail on characters left
    // over, "A.DA" on pattern left over. "ADAT" fails because the dot is an ordinary character,
    // and ".dat" passes because a star may stand for nothing.
    const Case cases[] = {
        {"*.dat", "A.DAT", true},
        {"*.dat", "b.dat", true},
        {"*.dat", "Mixed.Dat", true},
        {"*.dat", ".dat", true},
        {"*.dat", "A.B.DAT", true},
        {"*.dat", "A.DAT.BAK", false},
        {"*.dat", "ADAT", false},
        {"*.dat", "A.DA", false},
        {"*.dat", "A.DATA", false},
        {"*.cfg", "DISPLAY.CFG", true},
        {"display.cfg", "DISPLAY.CFG", true},
        {"display.cfg", "DISPLAY.CFGX", false},
        {"display.cfg", "XDISPLAY.CFG", false},
        {"*", "anything", true},
        {"a*b*c", "aXXbYYbZZc", true},
        {"a*b*c", "aXXcYYb", false},
        {"*.DAT", "\xC3\x84.dat", true},  // bytes beyond ASCII stand for themselves
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches)
            << c.pattern << " against " << c.name;
    }
}

TEST(FileSystemTest, PlainNamesStayInTheDirectory) {
    for (const char* name : {"TEST.DAT", "display.cfg", ".hidden", "A B.DAT", "...", "x..y"}) {
        EXPECT_TRUE(isPlainFileName(name)) << name;
    }
    // The views holding a NUL are given an explicit length, as a view built from the bare literal
    // would stop before the NUL and test a different name.
    for (std::string_view name :
         {std::string_view{""}, std::string_view{"."}, std::string_view{".."},
          std::string_view{"../X.DAT"}, std::string_view{"SUB/X.DAT"}, std::string_view{"/etc"},
          std::string_view{"X.DAT/"}, std::string_view{"X\0/Y", 4},
          std::string_view{"X.DAT\0", 6}}) {
        EXPECT_FALSE(isPlainFileName(name)) << name;
    }
}

// The behaviour both implementations share, run against each.
class Backend {
  public:
    // Virtual because the fixture deletes the backend through a pointer to this base.
    virtual ~Backend() = default;
    virtual FileSystem& files() = 0;
    // Makes a file without the interface under test.
    virtual void put(const std::string& name, const std::string& contents) = 0;
    // Every entry of the directory, temporary files included, in its order.
    virtual std::vector<std::string> entries() = 0;
};

// Runs the contract against systemFileSystem on a real directory, which put and entries reach
// through the test directory object instead.
class RealBackend final : public Backend {
  public:
    FileSystem& files() override { return files_; }
    void put(const std::string& name, const std::string& contents) override {
        dir_.write(name, contents);
    }
    std::vector<std::string> entries() override { return dir_.entries(); }

  private:
    // The order of these three members matters: the directory must exist before its path is passed
    // on, and the reference binds to the object made just before it. Destruction runs the other
    // way, so the file system goes before its directory.
    testkit::TestDirectory dir_;
    std::unique_ptr<FileSystem> system_ = systemFileSystem(dir_.path().string());
    FileSystem& files_ = *system_;
};

class FakeBackend final : public Backend {
  public:
    FileSystem& files() override { return files_; }
    void put(const std::string& name, const std::string& contents) override {
        files_.put(name, contents);
    }
    // Gives the names in the order in which the fake holds its files, which is what the listing
    // tests compare against.
    std::vector<std::string> entries() override {
        std::vector<std::string> names;
        for (const auto& file : files_.files()) names.push_back(file.name);
        return names;
    }

  private:
    testkit::FakeFileSystem files_;
};

std::unique_ptr<Backend> realBackend() {
    return std::make_unique<RealBackend>();
}
std::unique_ptr<Backend> fakeBackend() {
    return std::make_unique<FakeBackend>();
}

// Windows finds a file whatever the letter case of the name asked for, as
// DOS did; POSIX systems and the fake tell the cases apart.
#ifdef _WIN32
constexpr bool systemNamesIgnoreCase = true;
#else
constexpr bool systemNamesIgnoreCase = false;
#endif

// An implementation under test, by the name its cases carry.
struct BackendKind {
    const char* name;
    // A function and not a ready object, so that each test can build a backend of its own.
    std::unique_ptr<Backend> (*make)();
    bool namesIgnoreCase;
};

// GoogleTest finds this by argument lookup and prints the name in messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const BackendKind& kind, std::ostream* os) {
    *os << kind.name;
}

// The result becomes part of the test's name, so it must be unique within a suite instance and
// hold only letters, digits or underscores.
std::string backendName(const testing::TestParamInfo<BackendKind>& info) {
    return info.param.name;
}

class FileSystemContractTest : public testing::TestWithParam<BackendKind> {
  protected:
    // Runs before each test body, so no files carry over from one test to the next.
    void SetUp() override { backend_ = GetParam().make(); }

    FileSystem& files() { return backend_->files(); }
    void put(const std::string& name, const std::string& contents) {
        backend_->put(name, contents);
    }
    std::vector<std::string> entries() { return backend_->entries(); }
    // A failed read is recorded but does not stop the test; the caller then compares whatever the
    // read left in the string.
    std::string contentsOf(const std::string& name) {
        std::string contents;
        EXPECT_TRUE(files().read(name, contents).ok()) << name;
        return contents;
    }
    std::vector<std::string> list(const std::string& pattern) {
        std::vector<std::string> names;
        EXPECT_TRUE(files().list(pattern, names).ok());
        return names;
    }

    std::unique_ptr<Backend> backend_;
};

TEST_P(FileSystemContractTest, ListsMatchingNamesInDirectoryOrder) {
    for (const char* name :
         {"A.DAT", "notes.txt", "b.dat", "DISPLAY.CFG", "c.Dat", "x.dat.bak", "other.cfg"}) {
        put(name, "x");
    }
    // A real directory need not hold names in the order they were made, so the expected order is
    // taken from entries and only filtered here.
    std::vector<std::string> expected;
    for (const std::string& name : entries()) {
        if (name == "A.DAT" || name == "b.dat" || name == "c.Dat") expected.push_back(name);
    }
    // Without this check, files that were never made would leave two empty lists that compare
    // equal.
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(list("*.dat"), expected);

    const std::vector<std::string> configs = list("*.cfg");
    // Order is left open here, so the count and a search are used in place of a list comparison.
    EXPECT_EQ(configs.size(), 2u);
    EXPECT_NE(std::find(configs.begin(), configs.end(), "DISPLAY.CFG"), configs.end());
    // No match is a success with an empty list, since the helper also expects an ok status.
    EXPECT_EQ(list("*.xyz"), std::vector<std::string>{});
}

// Each file made here matches the pattern, so the unfiltered entries serve as the expected list,
// and a listing that stops early or reorders names fails.
TEST_P(FileSystemContractTest, ListsEveryMatchingName) {
    for (int i = 1; i <= 130; ++i) put("F" + std::to_string(i) + ".DAT", "x");
    EXPECT_EQ(list("*.dat"), entries());
}

TEST_P(FileSystemContractTest, CommitWritesTheWholeFile) {
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files().create("NEW.DAT", writer).ok());
    ASSERT_TRUE(writer);
    EXPECT_TRUE(writer->write("ZORVINA\r\n").ok());
    EXPECT_TRUE(writer->write(" 1 \r\n").ok());
    EXPECT_TRUE(files().probe("NEW.DAT").condition == Condition::NotFound)
        << "the file appears only when complete";
    EXPECT_TRUE(writer->commit().ok());
    EXPECT_EQ(contentsOf("NEW.DAT"), "ZORVINA\r\n 1 \r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"NEW.DAT"});
    EXPECT_FALSE(writer->write("more").ok()) << "a committed writer takes no more data";
    EXPECT_FALSE(writer->commit().ok());
    // Destroying a writer aborts it, and after a commit that must not touch the finished file.
    writer.reset();
    EXPECT_EQ(contentsOf("NEW.DAT"), "ZORVINA\r\n 1 \r\n");
}

TEST_P(FileSystemContractTest, CommitReplacesAnOlderFile) {
    // The older contents are longer than the new ones, so writing over them in place without
    // cutting the file would leave a visible tail.
    put("OLD.DAT", "old contents that are longer");
    std::unique_ptr<FileWriter> writer;
    ASSERT_TRUE(files().create("OLD.DAT", writer).ok());
    ASSERT_TRUE(writer->write("new").ok());
    // Read while the writer is open and already holds data: the older file must still be whole.
    EXPECT_EQ(contentsOf("OLD.DAT"), "old contents that are longer");
    ASSERT_TRUE(writer->commit().ok());
    EXPECT_EQ(contentsOf("OLD.DAT"), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"OLD.DAT"});
}

// Covers three ways to give up: an explicit abort, dropping a writer for an existing file, and
// dropping one for a new name. The scopes end each writer before the next begins.
TEST_P(FileSystemContractTest, AbandonedWriteKeepsTheOlderFileAndLeavesNothing) {
    put("OLD.DAT", "old");
    const std::vector<std::string> before = entries();
    {
        std::unique_ptr<FileWriter> writer;
        ASSERT_TRUE(files().create("OLD.DAT", writer).ok());
        ASSERT_TRUE(writer->write("partial").ok());
        writer->abort();
        EXPECT_FALSE(writer->write("more").ok());
        EXPECT_FALSE(writer->commit().ok()) << "an aborted writer cannot commit";
    }
    {
        std::unique_ptr<FileWriter> writer;  // dropped without commit
        ASSERT_TRUE(files().create("OLD.DAT", writer).ok());
        ASSERT_TRUE(writer->write("partial").ok());
    }
    {
        std::unique_ptr<FileWriter> writer;  // a new name, dropped
        ASSERT_TRUE(files().create("NEW.DAT", writer).ok());
        ASSERT_TRUE(writer->write("partial").ok());
    }
    EXPECT_EQ(contentsOf("OLD.DAT"), "old");
    EXPECT_EQ(entries(), before);
}

TEST_P(FileSystemContractTest, RemoveAndProbe) {
    put("A.DAT", "a");
    put("B.DAT", "b");
    EXPECT_TRUE(files().probe("A.DAT").ok());
    // Only the real backend on Windows finds the file by another letter case; elsewhere the name
    // must count as absent.
    if (GetParam().namesIgnoreCase) {
        EXPECT_TRUE(files().probe("a.dat").ok());
    } else {
        EXPECT_EQ(files().probe("a.dat").condition, Condition::NotFound);
    }
    EXPECT_TRUE(files().remove("A.DAT").ok());
    EXPECT_EQ(files().probe("A.DAT").condition, Condition::NotFound);
    EXPECT_EQ(list("*.dat"), std::vector<std::string>{"B.DAT"});
    EXPECT_EQ(files().remove("A.DAT").condition, Condition::NotFound);
    // Filled beforehand to show that a failed read empties the string instead of leaving old data
    // in it.
    std::string contents = "stale";
    EXPECT_EQ(files().read("A.DAT", contents).condition, Condition::NotFound);
    EXPECT_EQ(contents, "");
}

TEST_P(FileSystemContractTest, ReadGivesAWholeFileOrRefusesItNamingItsSize) {
    std::string big(maxReadSize, 'x');
    // Replaces seven characters with seven, so the size stays exactly at the limit while the start
    // differs from the rest.
    big.replace(0, 7, "ZORVINA");
    put("BIG.DAT", big);
    EXPECT_EQ(contentsOf("BIG.DAT"), big);  // the limit itself is read, to the last byte
    // One byte over the limit, 16777216 + 1, which is the size the refusal must name.
    put("BIGGER.DAT", big + "y");
    std::string contents = "stale";
    const Status status = files().read("BIGGER.DAT", contents);
    EXPECT_EQ(status.condition, Condition::Other);
    EXPECT_EQ(status.subject, "BIGGER.DAT");
    EXPECT_EQ(status.reason,
              "16777217 bytes, more than the limit of 16777216 bytes (16 MiB) of a file read");
    EXPECT_EQ(contents, "");
    put("EMPTY.DAT", "");
    EXPECT_EQ(contentsOf("EMPTY.DAT"), "");
}

TEST_P(FileSystemContractTest, NamesReachingOutsideTheDirectoryAreRefused) {
    // This file is the bait: "./X.DAT" would reach it if slashes were let through, and so would
    // the ten-byte name if it were cut at its NUL.
    put("X.DAT", "x");
    const std::vector<std::string> before = entries();
    for (std::string_view name :
         {std::string_view{""}, std::string_view{"."}, std::string_view{".."},
          std::string_view{"../X.DAT"}, std::string_view{"./X.DAT"}, std::string_view{"/X.DAT"},
          std::string_view{"X.DAT\0.BAK", 10}}) {
        std::string contents;
        std::unique_ptr<FileWriter> writer;
        EXPECT_FALSE(files().read(name, contents).ok()) << name;
        EXPECT_FALSE(files().create(name, writer).ok()) << name;
        EXPECT_FALSE(writer) << name;
        EXPECT_FALSE(files().remove(name).ok()) << name;
        EXPECT_FALSE(files().probe(name).ok()) << name;
    }
    // Refusal alone is not enough; the unchanged entries and contents show that no refused call
    // removed, created or altered a file.
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(contentsOf("X.DAT"), "x");
}

INSTANTIATE_TEST_SUITE_P(System, FileSystemContractTest,
                         testing::Values(BackendKind{"System", &realBackend,
                                                     systemNamesIgnoreCase}),
                         backendName);
// The fake tells letter cases apart on every system, so its flag is a fixed false.
INSTANTIATE_TEST_SUITE_P(Fake, FileSystemContractTest,
                         testing::Values(BackendKind{"Fake", &fakeBackend, false}), backendName);

}  // namespace
}  // namespace platform
