#include "app/files/save_name.h"

#include <gtest/gtest.h>

#include "kit/file_command_fixture.h"
#include "ui/keys.h"

namespace app {
namespace {

TEST(SaveNameRuleTest, AcceptedNamesAndTheirFinalForm) {
    const struct {
        const char* typed;
        const char* fileName;
    } cases[] = {
        {"TEST", "TEST.DAT"},
        {"ABCDEFGH", "ABCDEFGH.DAT"},
        {"A", "A.DAT"},
        {"ABCDEFGHIJ.DAT", "ABCDEFGHIJ.DAT"},  // the length rule is for names without a point
        {"TEST.DAT", "TEST.DAT"},
        {".DAT", ".DAT"},
    };
    for (const auto& c : cases) {
        SaveNameRule rule = saveNameRule(c.typed);
        EXPECT_EQ(rule.fileName, c.fileName) << c.typed;
        EXPECT_FALSE(rule.refusal) << c.typed;
    }
}

TEST(SaveNameRuleTest, RefusedNamesAndTheirBoxes) {
    const struct {
        const char* typed;
        const char* message;
        int row1, col1, row2, col2;
    } cases[] = {
        {"", "Invalid file name|", 9, 35, 12, 57},
        {"ABCDEFGHI", "File name cannot contain more than 8 characters|", 9, 28, 12, 78},
        {"TEST.TXT", ".TXT extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"TEST.", ". extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"A.B.DAT", ".B.DAT extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"TEST.dat", ".dat extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        // "|" separates the lines of a message box, so a name holding it
        // could not be shown in the messages about it.
        {"A|B", "Invalid file name|", 9, 35, 12, 57},
        {"A|B.DAT", "Invalid file name|", 9, 35, 12, 57},
        {"A.T|T", "Invalid file name|", 9, 35, 12, 57},
        {"ABCDEFGH|", "Invalid file name|", 9, 35, 12, 57},
    };
    for (const auto& c : cases) {
        SaveNameRule rule = saveNameRule(c.typed);
        EXPECT_EQ(rule.fileName, "") << c.typed;
        ASSERT_TRUE(rule.refusal) << c.typed;
        EXPECT_EQ(rule.refusal->text, c.message);
        EXPECT_EQ(rule.refusal->row1, c.row1) << c.typed;
        EXPECT_EQ(rule.refusal->col1, c.col1) << c.typed;
        EXPECT_EQ(rule.refusal->row2, c.row2) << c.typed;
        EXPECT_EQ(rule.refusal->col2, c.col2) << c.typed;
    }
}

// The name test on real files: a free name goes on, an existing file asks
// first.
TEST(CheckSaveNameTest, TheNameTestOnDisk) {
    testkit::RealFiles disk;
    disk.dir.write("OLD.DAT", "");
    const struct {
        const char* typed;
        std::vector<std::string> keys;
        int16_t result;
        const char* fileName;
        const char* message;
    } cases[] = {
        {"ABCDEFGHIJ.DAT", {}, 2, "ABCDEFGHIJ.DAT", nullptr},
        {"TEST", {}, 2, "TEST.DAT", nullptr},
        {"OLD", {ui::keyEnter}, 1, "OLD.DAT", "File OLD.DAT already exists."},
        {"OLD", {ui::keyEsc}, 1, "OLD.DAT", "Overwrite or Abandon ?"},
        {"OLD.DAT", {ui::keyTab, ui::keyEnter}, 2, "OLD.DAT", "File OLD.DAT already exists."},
    };
    for (const auto& c : cases) {
        testkit::FileCommandFixture f{disk.files};  // each case on a screen of its own
        for (const std::string& key : c.keys) f.press(key);
        f.app.session.fileName = c.typed;
        EXPECT_EQ(checkSaveName(f.app), c.result) << c.typed;
        EXPECT_EQ(f.app.session.fileName, c.fileName);
        if (c.message) {
            EXPECT_TRUE(f.shown(c.message)) << c.typed;
        } else {
            EXPECT_FALSE(f.shown("|")) << c.typed;
            EXPECT_EQ(f.console.presentCount(), 0) << c.typed;
        }
        EXPECT_TRUE(f.scriptDone()) << c.typed;
        EXPECT_FALSE(f.app.session.ioError);
    }
    EXPECT_EQ(disk.dir.entries(), std::vector<std::string>{"OLD.DAT"}) << "the test writes nothing";
}

TEST(CheckSaveNameTest, ConditionsOfTheNameTest) {
    const struct {
        platform::Condition condition;
        const char* message;
        bool ioError;
    } cases[] = {
        {platform::Condition::NotReady, "Disk is not ready", true},
        {platform::Condition::AccessDenied, "Disk is write-protected", true},
        // A name that cannot be opened at all could not be written either.
        {platform::Condition::Other, "Invalid file name", false},
    };
    for (const auto& c : cases) {
        testkit::FakeFileSystem files;
        testkit::FileCommandFixture f{files};
        files.failNext(testkit::FileOperation::Probe, c.condition);
        f.press(ui::keyEnter);
        f.app.session.fileName = "TEST";
        EXPECT_EQ(checkSaveName(f.app), 1) << c.message;
        EXPECT_TRUE(f.shown(c.message)) << c.message;
        EXPECT_EQ(f.app.session.ioError, c.ioError) << c.message;
        EXPECT_TRUE(f.scriptDone());
    }
}

}  // namespace
}  // namespace app
