/*
 * Checks the display setting from both sides: reading is tested mainly on real files in a
 * directory, writing on a fake file system that can be told to fail. The tests look at the
 * returned number and the session flag together, since a read must set both.
 */
#include "app/files/display_setting.h"

#include <gtest/gtest.h>

#include "kit/fake_file_system.h"
#include "kit/file_command_fixture.h"

namespace app {
namespace {

class DisplaySettingTest : public ::testing::Test, protected testkit::RealFiles {
  protected:
    radio::SessionState session;
};

TEST_F(DisplaySettingTest, TheTextsAreFiveBytes) {
    EXPECT_EQ(displaySettingText(true), "-1 \r\n");
    EXPECT_EQ(displaySettingText(false), " 0 \r\n");
}

TEST_F(DisplaySettingTest, AMissingFileMeansMonochrome) {
    // The flag starts as true so that the test shows it being cleared, not merely left alone.
    session.colorDisplay = true;
    dir.write("other.cfg", "-1 \r\n");
    EXPECT_EQ(readDisplaySetting(files, session), 0);
    EXPECT_FALSE(session.colorDisplay);
}

TEST_F(DisplaySettingTest, TheFileIsFoundWhateverItsLetterCaseAndOtherCfgFiles) {
    // The neighbouring names hold 0, so reading either of them by mistake would not give -1.
    dir.write("a.cfg", " 0 \r\n");
    dir.write("DISPLAY.CFG", "-1 \r\n");
    dir.write("z.CFG", " 0 \r\n");
    EXPECT_EQ(displaySettingFile(files), "DISPLAY.CFG");
    EXPECT_EQ(readDisplaySetting(files, session), -1);
    EXPECT_TRUE(session.colorDisplay);
}

TEST_F(DisplaySettingTest, TheFirstIntegerIsRead) {
    const struct {
        const char* contents;
        int value;
    } cases[] = {
        {"-1 \r\n", -1}, {" 0 \r\n", 0}, {"  5\n", 5},  {"\r\n 7 8", 7},
        {"", 0},         {"abc\r\n", 0}, {"99999 ", 0}, {"-1,0", -1},
    };
    // Among the cases, "\r\n 7 8" skips the line end and stops at the blank, "-1,0" stops at the
    // comma, and 99999 does not fit 16 bits.
    for (const auto& c : cases) {
        dir.write("display.cfg", c.contents);
        EXPECT_EQ(readDisplaySetting(files, session), c.value) << c.contents;
        EXPECT_EQ(session.colorDisplay, c.value != 0) << c.contents;
    }
}

TEST_F(DisplaySettingTest, ADirectoryOfThatNameIsNoSetting) {
    // The name matches but there is no file to read, so the value falls back to 0.
    std::filesystem::create_directory(dir / "display.cfg");
    EXPECT_EQ(readDisplaySetting(files, session), 0);
}

TEST(DisplaySettingWrite, WhatIsWrittenIsReadBack) {
    for (const bool colour : {true, false}) {
        testkit::FakeFileSystem files;
        ASSERT_TRUE(writeDisplaySetting(files, colour).ok());
        EXPECT_EQ(files.find("display.cfg")->contents, displaySettingText(colour));
        radio::SessionState session;
        EXPECT_EQ(readDisplaySetting(files, session), colour ? -1 : 0);
        EXPECT_EQ(session.colorDisplay, colour);
    }
}

TEST(DisplaySettingWrite, AFailedWriteSaysWhyAndKeepsTheOlderFile) {
    testkit::FakeFileSystem files;
    files.put("DISPLAY.CFG", " 0 \r\n");
    files.failNext(testkit::FileOperation::Write, platform::Condition::DiskFull);
    EXPECT_EQ(writeDisplaySetting(files, true).condition, platform::Condition::DiskFull);
    EXPECT_EQ(files.find("DISPLAY.CFG")->contents, " 0 \r\n");
    // The failed attempt must not leave a second file behind, such as one named "display.cfg".
    EXPECT_EQ(files.files().size(), 1u);
}

}  // namespace
}  // namespace app
