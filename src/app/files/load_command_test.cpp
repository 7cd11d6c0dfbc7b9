/*
 * Runs loadDataFile to its end against scripted keys and then checks the screen texts, the session
 * and the data set. The keys are queued before the call, because the command takes them while it
 * runs and returns only when it is finished. LoadOnDisk works on real files in a directory, while
 * the LoadWithFaults tests use a fake file system that can be told which operation fails. Data
 * sets are compared through their data file text, which covers the values a file holds and nothing
 * beyond them.
 */
#include "app/files/load_command.h"

#include <gtest/gtest.h>

#include "kit/file_command_fixture.h"
#include "kit/filled_data_set.h"
#include "platform/file_system.h"
#include "radio/data_file.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Condition;
using testkit::FileOperation;

// The reset also needs a session, so it gets a local one that is thrown away and the session of
// the application under test stays untouched.
radio::RadioData startUpData() {
    radio::RadioData d;
    radio::SessionState s;
    radio::resetRadioData(d, s);
    return d;
}

// The first `count` lines of a text of CR LF lines.
std::string firstLines(const std::string& text, int count) {
    // `end` stands just behind the last line end found, where the next search begins. With
    // "a\r\nbc\r\n" and a count of 1, the find gives 1, `end` becomes 3 and "a\r\n" is returned.
    // The text must hold at least `count` line ends: a failed find gives npos, and adding 2 wraps
    // it round to 1.
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

// The base class is built before the member `f`, so `files` already exists when the fixture takes
// it.
class LoadOnDisk : public ::testing::Test, protected testkit::RealFiles {
  protected:
    // Loads the only data file of the directory (Enter picks it).
    void loadTheFile() {
        f.press(ui::keyEnter);
        loadDataFile(f.app);
    }

    testkit::FileCommandFixture f{files};
};

TEST_F(LoadOnDisk, ASavedFileComesBackWithChannelOne) {
    dir.write("RADIO.DAT", radio::dataFileText(testkit::filledData()));
    // A channel other than 1, so that the 1 expected below can only come from the load.
    f.app.session.currentChannel = 5;
    loadTheFile();
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(testkit::filledData()));
    EXPECT_EQ(f.app.session.currentChannel, 1);
    EXPECT_EQ(f.app.session.fileName, "RADIO.DAT");
    EXPECT_TRUE(f.shown("....Loading...."));
    EXPECT_TRUE(f.shown("Please Wait"));
    EXPECT_TRUE(f.shown("RADIO.DAT"));
    EXPECT_TRUE(f.scriptDone());
    // Handle 1 is free again only if the progress notice and the file list have both been closed.
    EXPECT_EQ(f.tk.free_window_handle(), 1);

    // And the start-up data's 454 bytes give the start-up data again.
    dir.write("RADIO.DAT", radio::dataFileText(startUpData()));
    // The filled data are still in memory here, so a value that the second load failed to replace
    // would show in the comparison.
    loadTheFile();
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
}

TEST_F(LoadOnDisk, NotADataFileChangesNothing) {
    // Only the first seven characters differ from a good file, so the refusal must come from their
    // letter case.
    const std::string lowerCaseMagic = "zorvina" + radio::dataFileText(startUpData()).substr(7);
    // A file is read whole or not at all: beyond the read limit it is refused,
    // and not read as far as the limit goes.
    const std::string tooLarge =
        radio::dataFileText(startUpData()) + std::string(platform::maxReadSize, ' ');
    // The oversized text begins with a complete good file. Reading it only up to the limit would
    // therefore load it, and the message proves the refusal.
    for (const std::string& contents : {lowerCaseMagic, std::string{}, tooLarge}) {
        testkit::FileCommandFixture f{files};  // each case on a screen of its own
        dir.write("BAD.DAT", contents);
        // Filled data and channel 4 differ from the start-up state, so a reset made before the
        // file is recognised would be noticed.
        f.app.radio = testkit::filledData();
        f.app.session.currentChannel = 4;
        f.press(ui::keyEnter);  // the file
        f.press(ui::keyEnter);  // Cancel under the message
        loadDataFile(f.app);
        EXPECT_TRUE(f.shown("This is not data file of ZORVIN radio"));
        EXPECT_TRUE(f.scriptDone());
        EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(testkit::filledData()));
        EXPECT_EQ(f.app.session.currentChannel, 4);
        EXPECT_EQ(f.tk.free_window_handle(), 1);
    }
}

// The cut falls inside channel 3, just behind its receive frequency: channels 1 and 2 are
// complete, channel 3 keeps reset values for the rest, and the later ones are wholly reset. A
// short file still counts as a data file.
TEST_F(LoadOnDisk, AFileCutAfterLine30LoadsAsFarAsItGoes) {
    dir.write("CUT.DAT", firstLines(radio::dataFileText(testkit::filledData()), 30));
    f.app.radio = startUpData();
    // A marker that the common data read from the file must overwrite.
    f.app.radio.common.txInhibitSeconds = 77;
    loadTheFile();
    const radio::RadioData& d = f.app.radio;
    const radio::RadioData expected = testkit::filledData();
    EXPECT_EQ(d.band, radio::Band::Vhf);
    EXPECT_EQ(d.common.txInhibitSeconds, expected.common.txInhibitSeconds);
    EXPECT_EQ(d.common.txTimeOutMinutes, 8.5);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(d.channel(n).rxFrequency, expected.channel(n).rxFrequency) << n;
        EXPECT_EQ(d.channel(n).txInhibitEnabled, radio::Switch::On) << n;
    }
    EXPECT_EQ(d.channel(3).rxFrequency, expected.channel(3).rxFrequency);
    EXPECT_EQ(d.channel(3).txFrequency, 0);
    EXPECT_EQ(d.channel(3).rxToneType, radio::ToneType::NoTone);
    for (int n = 4; n <= 8; ++n) EXPECT_EQ(d.channel(n).rxFrequency, 0) << n;
    EXPECT_FALSE(f.shown("This is not data file"));
}

TEST_F(LoadOnDisk, AnEmptyDirectoryHasNoDataFile) {
    f.press(ui::keyEnter);
    loadDataFile(f.app);
    EXPECT_TRUE(f.shown("No data file exist"));
    EXPECT_TRUE(f.scriptDone());
    EXPECT_EQ(f.tk.free_window_handle(), 1);
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
}

TEST_F(LoadOnDisk, ACancelledListChangesNothing) {
    dir.write("RADIO.DAT", radio::dataFileText(testkit::filledData()));
    // Esc leaves the file name empty, and the load returns on that before it reads anything.
    f.press(ui::keyEsc);
    loadDataFile(f.app);
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
    EXPECT_EQ(f.tk.free_window_handle(), 1);
}

TEST(LoadWithFaults, DiskConditionsWhileReadingChangeNothing) {
    const struct {
        Condition condition;
        const char* message;
    } cases[] = {
        {Condition::NotReady, "Disk is not ready"},
        {Condition::AccessDenied, "Disk is write-protected"},
    };
    for (const auto& c : cases) {
        testkit::FakeFileSystem files;
        files.put("RADIO.DAT", radio::dataFileText(testkit::filledData()));
        testkit::FileCommandFixture f{files};
        // The fault is tied to reading, so the list still works and the first Enter can pick the
        // file.
        files.failNext(FileOperation::Read, c.condition);
        f.press(ui::keyEnter);  // the file
        f.press(ui::keyEnter);  // Cancel under the message
        loadDataFile(f.app);
        EXPECT_TRUE(f.shown(c.message)) << c.message;
        EXPECT_FALSE(f.shown("This is not data file")) << c.message;
        EXPECT_TRUE(f.app.session.ioError);
        EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
        EXPECT_EQ(f.tk.free_window_handle(), 1);
    }
}

// NotFound is not one of the two conditions the load reports as disk trouble. It goes on with
// empty contents, which are refused as no data file, and `ioError` keeps the false it was given
// before the read.
TEST(LoadWithFaults, AFileGoneBeforeItIsReadIsNoDataFile) {
    testkit::FakeFileSystem files;
    files.put("RADIO.DAT", radio::dataFileText(testkit::filledData()));
    testkit::FileCommandFixture f{files};
    files.failNext(FileOperation::Read, Condition::NotFound);
    f.press(ui::keyEnter);
    f.press(ui::keyEnter);
    loadDataFile(f.app);
    EXPECT_TRUE(f.shown("This is not data file of ZORVIN radio"));
    EXPECT_FALSE(f.app.session.ioError);
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
}

TEST(LoadWithFaults, AFailedSearchShowsItsConditionAndEnds) {
    testkit::FakeFileSystem files;
    files.put("RADIO.DAT", radio::dataFileText(testkit::filledData()));
    testkit::FileCommandFixture f{files};
    files.failNext(FileOperation::List, Condition::NotReady);
    // One Enter is enough, for the message of the failed search; a further message box would need
    // a second key.
    f.press(ui::keyEnter);
    loadDataFile(f.app);
    EXPECT_TRUE(f.shown("Disk is not ready"));
    EXPECT_FALSE(f.shown("No data file exist"));
    EXPECT_TRUE(f.scriptDone());
    EXPECT_EQ(radio::dataFileText(f.app.radio), radio::dataFileText(startUpData()));
    EXPECT_EQ(f.tk.free_window_handle(), 1);
}

}  // namespace
}  // namespace app
