/*
 * Runs the name check against a real directory and against a fake file system whose probe fails on
 * demand. Each case gets a fresh console, toolkit and session, queues the user's keys, and then
 * calls the check, which reads those keys if it opens a notice. The return value, the name left in
 * the session, the text shown and the error flag are then compared.
 */
#include "app/files/save_name.h"

#include <gtest/gtest.h>

#include "kit/fake_file_system.h"
#include "kit/file_command_fixture.h"
#include "kit/headless_console.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// The name check's services: a screen with a scripted user and the session.
struct NameCheck {
    explicit NameCheck(platform::FileSystem& files) : files(files) {}
    int16_t check(const std::string& typed) {
        session.fileName = typed;
        return checkSaveName(tk, files, session);
    }

    // Declared before tk because members are built in declaration order and tk is constructed on
    // this console.
    testkit::HeadlessConsole console;
    ui::Toolkit tk{console};
    platform::FileSystem& files;
    radio::SessionState session;
};

// The name test on real files: a free name goes on, an existing file asks
// first.
TEST(CheckSaveNameTest, TheNameTestOnDisk) {
    testkit::RealFiles disk;
    // An empty file is enough, since the check only asks whether the name exists.
    disk.dir.write("OLD.DAT", "");
    // "OLD" with Enter: the rule makes it "OLD.DAT", the probe finds it, and Enter takes the
    // default Abandon button, giving 1. The completed name stays in the session even then. Tab
    // first moves to Overwrite, giving 2.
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
        NameCheck n{disk.files};  // each case on a screen of its own
        for (const std::string& key : c.keys) n.console.pressKey(key);
        EXPECT_EQ(n.check(c.typed), c.result) << c.typed;
        EXPECT_EQ(n.session.fileName, c.fileName);
        if (c.message) {
            EXPECT_TRUE(n.console.everShown(c.message)) << c.typed;
        } else {
            EXPECT_FALSE(n.console.everShown("|")) << c.typed;
            // A free name must pass without drawing anything, so no key is queued for it.
            EXPECT_EQ(n.console.presentCount(), 0) << c.typed;
        }
        EXPECT_TRUE(n.console.scriptDone()) << c.typed;
        EXPECT_FALSE(n.session.ioError);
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
        NameCheck n{files};
        // Set before the check runs; "TEST" passes the name rule, so the probe is reached and
        // meets this condition.
        files.failNext(testkit::FileOperation::Probe, c.condition);
        n.console.pressKey(ui::keyEnter);
        EXPECT_EQ(n.check("TEST"), 1) << c.message;
        EXPECT_TRUE(n.console.everShown(c.message)) << c.message;
        // Only the two disk conditions raise the flag; a name that cannot be opened just sends the
        // user back to typing.
        EXPECT_EQ(n.session.ioError, c.ioError) << c.message;
        EXPECT_TRUE(n.console.scriptDone());
    }
}

}  // namespace
}  // namespace app
