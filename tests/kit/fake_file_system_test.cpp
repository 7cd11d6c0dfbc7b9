/*
 * Checks the in-memory file system's injected faults and its handling of files. The fixture puts
 * OLD.DAT in place before each test, and call() runs one chosen operation on it so that a loop can
 * try them all. The remaining tests hold a writer themselves to follow a fault through several
 * writes and commits, then look at the stored contents and their order.
 */
#include "kit/fake_file_system.h"

#include <gtest/gtest.h>

namespace testkit {
namespace {

class FakeFileSystemTest : public testing::Test {
  protected:
    void SetUp() override { files_.put("OLD.DAT", "old"); }

    // Each operation, called once on an existing file, with its status.
    platform::Status call(FileOperation operation) {
        std::vector<std::string> names;
        std::string contents;
        std::unique_ptr<platform::FileWriter> writer;
        switch (operation) {
            case FileOperation::List:
                return files_.list("*.dat", names);
            case FileOperation::Read:
                return files_.read("OLD.DAT", contents);
            case FileOperation::Create:
                return files_.create("OLD.DAT", writer);
            case FileOperation::Write:
                // Writing and committing need a writer first, so a fault pending for Create would
                // be used up here and not by the operation under test.
                if (!files_.create("OLD.DAT", writer).ok())
                    return {platform::Condition::Other, "", ""};
                return writer->write("new");
            case FileOperation::Commit:
                if (!files_.create("OLD.DAT", writer).ok())
                    return {platform::Condition::Other, "", ""};
                // Committing without a write stores an empty OLD.DAT, which is enough for the
                // later calls since they look only at the status.
                return writer->commit();
            case FileOperation::Remove:
                return files_.remove("OLD.DAT");
            case FileOperation::Probe:
                return files_.probe("OLD.DAT");
        }
        // Reached only by a value outside the enumeration, since each case above returns.
        return {platform::Condition::Other, "", ""};
    }

    FakeFileSystem files_;
};

TEST_F(FakeFileSystemTest, AFaultFailsOneCallOfItsOperationOnly) {
    const FileOperation operations[] = {
        FileOperation::List,   FileOperation::Read,  FileOperation::Create, FileOperation::Write,
        FileOperation::Commit, FileOperation::Probe, FileOperation::Remove};
    const platform::Condition conditions[] = {
        platform::Condition::NotFound, platform::Condition::DiskFull,
        platform::Condition::AccessDenied, platform::Condition::NotReady,
        platform::Condition::Other};
    for (FileOperation operation : operations) {
        for (platform::Condition condition : conditions) {
            // Restores the file for each pairing, because the last call of a Remove round has
            // deleted it.
            files_.put("OLD.DAT", "old");
            files_.failNext(operation, condition);
            // The other operations run while the fault is pending, which shows that they neither
            // fail from it nor use it up. Remove is left out because without OLD.DAT a later read
            // or probe would fail for lack of the file.
            for (FileOperation other : operations) {
                // Writing and committing start with a create; removing ends the file.
                const bool involved =
                    other == operation || other == FileOperation::Remove ||
                    (operation == FileOperation::Create &&
                     (other == FileOperation::Write || other == FileOperation::Commit));
                if (!involved) {
                    EXPECT_TRUE(call(other).ok()) << static_cast<int>(other);
                }
            }
            const platform::Status failed = call(operation);
            EXPECT_EQ(failed.condition, condition) << static_cast<int>(operation);
            EXPECT_FALSE(failed.reason.empty());
            // For Remove this second call succeeds only because the failed first one left the file
            // in place.
            EXPECT_TRUE(call(operation).ok()) << "the fault is used up";
        }
    }
}

TEST_F(FakeFileSystemTest, AFaultWaitsForItsTurn) {
    // The delay counts writes alone, so the create below does not shorten it: "1" and "2" pass and
    // "3" fails.
    files_.failNext(FileOperation::Write, platform::Condition::DiskFull, 2);
    std::unique_ptr<platform::FileWriter> writer;
    ASSERT_TRUE(files_.create("NEW.DAT", writer).ok());
    EXPECT_TRUE(writer->write("1").ok());
    EXPECT_TRUE(writer->write("2").ok());
    EXPECT_EQ(writer->write("3").condition, platform::Condition::DiskFull);

    // A later fault for the same operation replaces one still pending.
    files_.failNext(FileOperation::Probe, platform::Condition::NotReady, 5);
    files_.failNext(FileOperation::Probe, platform::Condition::AccessDenied);
    EXPECT_EQ(files_.probe("OLD.DAT").condition, platform::Condition::AccessDenied);
    // Had the replaced fault survived with its delay of 5, five probes would pass and the sixth
    // would fail, hence six calls.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(files_.probe("OLD.DAT").ok());
}

TEST_F(FakeFileSystemTest, FailedWriteOrCommitKeepsTheOlderFile) {
    std::unique_ptr<platform::FileWriter> writer;
    // The delay of 1 lets "new " through and fails "data", so the writer already holds part of the
    // new contents when it is closed.
    files_.failNext(FileOperation::Write, platform::Condition::DiskFull, 1);
    ASSERT_TRUE(files_.create("OLD.DAT", writer).ok());
    ASSERT_TRUE(writer->write("new ").ok());
    EXPECT_EQ(writer->write("data").condition, platform::Condition::DiskFull);
    // No Commit fault is set at this point; the status is the one the writer kept from the failed
    // write.
    EXPECT_EQ(writer->commit().condition, platform::Condition::DiskFull)
        << "the failure is reported again";
    EXPECT_EQ(files_.find("OLD.DAT")->contents, "old");

    files_.failNext(FileOperation::Commit, platform::Condition::NotReady);
    // Assigning a new writer destroys the closed one, which could not be used again.
    ASSERT_TRUE(files_.create("OLD.DAT", writer).ok());
    ASSERT_TRUE(writer->write("new data").ok());
    EXPECT_EQ(writer->commit().condition, platform::Condition::NotReady);
    // The injected fault was spent on the first commit, so this NotReady is the writer's
    // remembered status.
    EXPECT_EQ(writer->commit().condition, platform::Condition::NotReady);
    EXPECT_EQ(files_.find("OLD.DAT")->contents, "old");
}

TEST_F(FakeFileSystemTest, PutReplacesInPlaceAndCommitAppendsNewNames) {
    files_.put("B.DAT", "b");
    // OLD.DAT was there first and must stay ahead of B.DAT although it is put again later.
    files_.put("OLD.DAT", "again");
    std::unique_ptr<platform::FileWriter> writer;
    ASSERT_TRUE(files_.create("C.DAT", writer).ok());
    // A commit with nothing written still creates the file, at the end of the directory.
    ASSERT_TRUE(writer->commit().ok());
    std::vector<std::string> names;
    for (const auto& file : files_.files()) names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"OLD.DAT", "B.DAT", "C.DAT"}));
    EXPECT_EQ(files_.find("OLD.DAT")->contents, "again");
    // Lookup compares letter case, so the lower-case name finds nothing.
    EXPECT_EQ(files_.find("old.dat"), nullptr);
}

}  // namespace
}  // namespace testkit
