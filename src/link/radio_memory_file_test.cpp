/*
 * Exercises the memory file on real files in a temporary directory, through the system's own file
 * services. The cases cover a missing file, a round trip through a second open, files of the wrong
 * size, and writes that cannot succeed. Both the returned object and the bytes on disk are
 * checked, since the two must agree.
 */
#include "link/radio_memory_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "link/simulated_radio.h"
#include "platform/file_system.h"

namespace radiolink {
namespace {

class RadioMemoryFileTest : public testing::Test {
  protected:
    platform::Status open(const std::string& name, std::unique_ptr<RadioMemoryFile>& file) {
        return RadioMemoryFile::open(platform::systemFileSystem, (dir / name).string(), file);
    }
    // Turns an image into a string, to compare it with or write it as file contents.
    static std::string bytesOf(const radio::RadioImage& image) {
        return std::string(image.begin(), image.end());
    }

    testkit::TestDirectory dir;
    // Has to differ from the blank memory, or store would see no change and the tests of writing
    // would prove nothing.
    const radio::RadioImage programmed = radio::buildRadioImage(testkit::transferTestData());
};

TEST_F(RadioMemoryFileTest, AMissingFileIsMadeHoldingABlankMemory) {
    std::unique_ptr<RadioMemoryFile> file;
    ASSERT_TRUE(open("radio.img", file).ok());
    EXPECT_EQ(file->memory(), blankRadioMemory());
    EXPECT_EQ(dir.contents("radio.img"), bytesOf(blankRadioMemory()));
}

TEST_F(RadioMemoryFileTest, WhatIsStoredIsTheMemoryOfTheNextOpen) {
    // Puts a file there beforehand, so that open takes its reading path and not the one that
    // creates a file.
    dir.write("radio.img", bytesOf(blankRadioMemory()));
    std::unique_ptr<RadioMemoryFile> file;
    ASSERT_TRUE(open("radio.img", file).ok());
    ASSERT_TRUE(file->store(programmed).ok());
    EXPECT_EQ(file->memory(), programmed);

    // A second object has only the file to learn from, so this shows that the bytes reached the
    // disk.
    std::unique_ptr<RadioMemoryFile> again;
    ASSERT_TRUE(open("radio.img", again).ok());
    EXPECT_EQ(again->memory(), programmed);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"radio.img"});  // no temporary file left
}

TEST_F(RadioMemoryFileTest, AFileOfAnotherSizeIsRefusedAndLeftAsItWas) {
    // Empty, one byte short and one byte over the 256 of an image. The empty file matters because
    // it exists, and so must not be taken for a missing one and filled with a blank memory.
    for (const std::string& contents :
         {std::string(), std::string(255, 'x'), std::string(257, 'x')}) {
        dir.write("FLEET.DAT", contents);
        std::unique_ptr<RadioMemoryFile> file;
        const platform::Status status = open("FLEET.DAT", file);
        EXPECT_EQ(status.condition, platform::Condition::Other) << contents.size();
        EXPECT_EQ(status.subject, "FLEET.DAT");
        EXPECT_NE(status.reason.find("not a radio memory"), std::string::npos) << status.reason;
        EXPECT_EQ(file, nullptr);
        EXPECT_EQ(dir.contents("FLEET.DAT"), contents);
    }
}

TEST_F(RadioMemoryFileTest, AFileThatCannotBeMadeIsRefused) {
    std::unique_ptr<RadioMemoryFile> file;
    // Reading reports NotFound, which leads to an attempt to create the file; that fails too,
    // because the directory is missing, and its status is the one returned.
    EXPECT_EQ(open("no-such-directory/radio.img", file).condition, platform::Condition::NotFound);
    EXPECT_EQ(file, nullptr);
}

TEST_F(RadioMemoryFileTest, OnlyAChangedMemoryIsWrittenAndAFailedWriteIsTold) {
    std::unique_ptr<RadioMemoryFile> file;
    ASSERT_TRUE(open("radio.img", file).ok());
    // Where the file was, now nothing can be written.
    std::filesystem::remove(dir / "radio.img");
    // A directory under the same name cannot be replaced by a file, so any real write must fail.
    std::filesystem::create_directory(dir / "radio.img");

    // Succeeds only because no write is attempted: the image equals the one open has just stored.
    EXPECT_TRUE(file->store(blankRadioMemory()).ok());  // what it holds already
    EXPECT_FALSE(file->store(programmed).ok());
    // Had the failed image been kept, the next store of it would be skipped as unchanged.
    EXPECT_EQ(file->memory(), blankRadioMemory());  // still what the file last held
}

}  // namespace
}  // namespace radiolink
