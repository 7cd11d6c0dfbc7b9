#include "app/files/display_setting.h"

#include <gtest/gtest.h>

#include "kit/file_command_fixture.h"

namespace app {
namespace {

class DisplaySettingTest : public ::testing::Test, protected testkit::RealFiles {
  protected:
    testkit::FileCommandFixture f{files};
};

TEST_F(DisplaySettingTest, TheTextsAreFiveBytes) {
    EXPECT_EQ(displaySettingText(true), "-1 \r\n");
    EXPECT_EQ(displaySettingText(false), " 0 \r\n");
}

TEST_F(DisplaySettingTest, AMissingFileMeansMonochrome) {
    f.app.session.colorDisplay = true;
    dir.write("other.cfg", "-1 \r\n");
    EXPECT_EQ(readDisplaySetting(f.app), 0);
    EXPECT_FALSE(f.app.session.colorDisplay);
}

TEST_F(DisplaySettingTest, TheFileIsFoundWhateverItsLetterCaseAndOtherCfgFiles) {
    dir.write("a.cfg", " 0 \r\n");
    dir.write("DISPLAY.CFG", "-1 \r\n");
    dir.write("z.CFG", " 0 \r\n");
    EXPECT_EQ(displaySettingFile(files), "DISPLAY.CFG");
    EXPECT_EQ(readDisplaySetting(f.app), -1);
    EXPECT_TRUE(f.app.session.colorDisplay);
}

TEST_F(DisplaySettingTest, TheFirstIntegerIsRead) {
    const struct {
        const char* contents;
        int value;
    } cases[] = {
        {"-1 \r\n", -1}, {" 0 \r\n", 0}, {"  5\n", 5},  {"\r\n 7 8", 7},
        {"", 0},         {"abc\r\n", 0}, {"99999 ", 0}, {"-1,0", -1},
    };
    for (const auto& c : cases) {
        dir.write("display.cfg", c.contents);
        EXPECT_EQ(readDisplaySetting(f.app), c.value) << c.contents;
        EXPECT_EQ(f.app.session.colorDisplay, c.value != 0) << c.contents;
    }
}

TEST_F(DisplaySettingTest, ADirectoryOfThatNameIsNoSetting) {
    std::filesystem::create_directory(dir / "display.cfg");
    EXPECT_EQ(readDisplaySetting(f.app), 0);
}

}  // namespace
}  // namespace app
