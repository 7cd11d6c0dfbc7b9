#include "app/files/save_command.h"

#include <gtest/gtest.h>

#include "kit/file_command_fixture.h"
#include "radio/data_file.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Condition;
using testkit::FileOperation;

// Differs from the start-up data in the band, the common data and channel 1.
radio::RadioData changedData() {
    radio::RadioData d;
    d.band = radio::Band::Vhf;
    d.common.txTimeOutMinutes = 8.5;
    d.channel(1).rxFrequency = 150.0125;
    return d;
}

const std::string olderFile = "older contents\r\n";

class SaveOnDisk : public ::testing::Test, protected testkit::RealFiles {
  protected:
    testkit::FileCommandFixture f{files};
};

TEST_F(SaveOnDisk, StartUpDataUnderATypedNameGiveThe454ByteFile) {
    f.type("test");  // letters are upper-cased as typed
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"});
    EXPECT_EQ(dir.contents("TEST.DAT").size(), 454u);
    EXPECT_EQ(dir.contents("TEST.DAT"), radio::dataFileText(f.app.radio));
    EXPECT_EQ(f.app.session.fileName, "TEST.DAT");
    EXPECT_TRUE(f.shown("....Saving...."));
    EXPECT_TRUE(f.shown("< ESC : Abort >"));
    EXPECT_TRUE(f.shown("SAVE DATA UNDER FILE NAME"));
    EXPECT_TRUE(f.shown("Enter the file name  :"));
    EXPECT_EQ(f.tk.free_window_handle(), 1) << "the dialog and the notice are closed";
}

TEST_F(SaveOnDisk, NamesThatPassAreWrittenUnderTheirFinalForm) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"ABCDEFGH", "ABCDEFGH.DAT"}, {"X.DAT", "X.DAT"}};
    for (const auto& c : cases) {
        f.type(c.typed);
        f.press(ui::keyEnter);
        saveDataFile(f.app);
        EXPECT_EQ(dir.contents(c.written), radio::dataFileText(f.app.radio)) << c.typed;
    }
    EXPECT_EQ(dir.entries().size(), 2u);
}

// A blank is refused where it is typed: the letters after it follow the ones
// before it.
TEST_F(SaveOnDisk, ABlankTypedIntoTheNameIsLeftOut) {
    f.type("AB CD");
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ABCD.DAT"});
    EXPECT_EQ(f.app.session.fileName, "ABCD.DAT");
    EXPECT_TRUE(f.scriptDone());
}

// A refused name shows its message; OK returns to an emptied field (Enter
// there gives "Invalid file name"), and nothing reaches the disk.
TEST_F(SaveOnDisk, RefusedNamesShowTheirMessageAndWriteNothing) {
    const struct {
        const char* typed;
        std::vector<std::string> lines;
    } cases[] = {
        {"ABCDEFGHI", {"File name cannot contain more than 8 characters"}},
        {"TEST.TXT", {".TXT extension is invalid.", "Use  .DAT  extension."}},
        {"TEST.", {". extension is invalid.", "Use  .DAT  extension."}},
        {"A.B.DAT", {".B.DAT extension is invalid.", "Use  .DAT  extension."}},
        {"   ", {"Invalid file name"}},  // blanks are refused, the field stays empty
        {"", {"Invalid file name"}},
        {"A*B", {"Invalid file name"}},  // a name the system would take as it is
        {"A[1].DAT", {"Invalid file name"}},
    };
    for (const auto& c : cases) {
        testkit::FileCommandFixture f{files};  // each case on a screen of its own
        f.type(c.typed);
        f.press(ui::keyEnter);
        f.press(ui::keyEnter);  // OK in the message box
        if (c.lines[0] != "Invalid file name") {
            EXPECT_FALSE(f.shown("Invalid file name")) << c.typed;
            f.press(ui::keyEnter);  // the emptied field
            f.press(ui::keyEnter);
        }
        f.press(ui::keyEsc);
        saveDataFile(f.app);
        for (const std::string& line : c.lines) EXPECT_TRUE(f.shown(line)) << c.typed << line;
        EXPECT_TRUE(f.shown("Invalid file name")) << c.typed;
        EXPECT_TRUE(f.scriptDone()) << c.typed;
    }
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(SaveOnDisk, AbandonClearsTheFieldAndOverwriteReplacesTheFile) {
    dir.write("TEST.DAT", olderFile);
    f.type("TEST");
    f.press(ui::keyEnter);
    f.press(ui::keyEnter);  // "Abandon", the default
    f.press(ui::keyEnter);  // the emptied field
    f.press(ui::keyEnter);  // OK under "Invalid file name"
    f.press(ui::keyEsc);
    saveDataFile(f.app);
    EXPECT_TRUE(f.shown("File TEST.DAT already exists."));
    EXPECT_TRUE(f.shown("Overwrite or Abandon ?"));
    EXPECT_TRUE(f.shown("Invalid file name"));
    EXPECT_EQ(dir.contents("TEST.DAT"), olderFile);

    f.type("TEST");
    f.press(ui::keyEnter);
    f.press(ui::keyEsc);  // Esc in the question is "Abandon" too
    f.press(ui::keyEsc);
    saveDataFile(f.app);
    EXPECT_EQ(dir.contents("TEST.DAT"), olderFile);

    f.type("TEST.DAT");
    f.press(ui::keyEnter);
    f.press(ui::keyTab);
    f.press(ui::keyEnter);  // "Overwrite"
    saveDataFile(f.app);
    EXPECT_EQ(dir.contents("TEST.DAT"), radio::dataFileText(f.app.radio));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"});
}

TEST_F(SaveOnDisk, EscAndCancelWriteNothing) {
    f.type("TEST");
    f.press(ui::keyEsc);
    saveDataFile(f.app);
    f.type("TEST");
    f.press(ui::keyTab);
    f.press(ui::keyTab);  // Cancel is the default now
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_TRUE(f.scriptDone());
}

TEST_F(SaveOnDisk, FocusMovesAlongFieldOkCancelHelp) {
    // Shift+Tab in the field does nothing; four Tabs return to the field
    // with OK the default again.
    f.type("TEST");
    f.press(ui::keyShiftTab);
    for (int i = 0; i < 4; ++i) f.press(ui::keyTab);
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"});

    // Shift+Tab on OK returns to the field: two Tabs then reach Cancel.
    f.type("OTHER");
    f.press(ui::keyTab);
    f.press(ui::keyShiftTab);
    f.press(ui::keyTab);
    f.press(ui::keyTab);
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"});
    EXPECT_TRUE(f.scriptDone());
}

TEST_F(SaveOnDisk, HelpShowsScreenSevenAndStaysTheDefault) {
    f.press(ui::keyTab);
    f.press(ui::keyTab);
    f.press(ui::keyTab);
    f.press(ui::keyEnter);     // Help
    f.press(ui::keyEnter);     // OK of the help screen
    f.press(ui::keyShiftTab);  // Help to Cancel
    f.press(ui::keyEnter);
    saveDataFile(f.app);
    EXPECT_TRUE(f.shown("Note   : File name should contain at most 8"));
    EXPECT_EQ(f.app.session.helpContext, 7);
    EXPECT_TRUE(dir.entries().empty());
    EXPECT_TRUE(f.scriptDone());
}

TEST_F(SaveOnDisk, AClickedHelpTakesTheFocusAndAClickedOkSaves) {
    f.type("TEST");
    f.console.click(12, 40);   // "< Help >" on the dialog's last row
    f.press(ui::keyEnter);     // OK of the help screen
    f.press(ui::keyShiftTab);  // Help to Cancel: Help held the focus
    f.press(ui::keyShiftTab);  // Cancel to OK
    f.press(ui::keyShiftTab);  // OK to the name field
    f.type("X");
    f.console.click(12, 15);  // "< OK >"
    saveDataFile(f.app);
    EXPECT_TRUE(f.shown("Note   : File name should contain at most 8"));
    EXPECT_TRUE(f.scriptDone());
    ASSERT_EQ(dir.entries().size(), 1u);
    // Back in the field, typing starts at its first column again.
    EXPECT_EQ(dir.entries()[0], "XTEST.DAT");
}

TEST_F(SaveOnDisk, TabFromTheFieldLeavesOkTheOnlyDefault) {
    // Help is the default after its screen; the field is clicked, and Tab
    // then moves the focus and the default to OK alone.
    for (int i = 0; i < 3; ++i) f.press(ui::keyTab);
    f.press(ui::keyEnter);   // Help
    f.press(ui::keyEnter);   // OK of the help screen
    f.console.click(9, 36);  // the name field
    f.press(ui::keyTab);
    EXPECT_THROW(saveDataFile(f.app), testkit::ScriptExhausted);
    const testkit::HeadlessConsole& screen = f.console;
    EXPECT_EQ(screen.text(12, 14, 19), "< OK >");
    EXPECT_EQ(screen.attribute(12, 14), 0x7F);  // "<" of OK in the accent colour
    EXPECT_EQ(screen.text(12, 38, 45), "< Help >");
    EXPECT_EQ(screen.attribute(12, 38), 0x70);
    EXPECT_EQ(screen.attribute(12, 45), 0x70);
}

// Esc while saving keeps an older file of the name as it was, and leaves no
// part of the new one, wherever it comes between the steps.
TEST_F(SaveOnDisk, EscWhileSavingLeavesTheOlderFile) {
    f.app.radio = changedData();
    dir.write("TEST.DAT", olderFile);
    for (int keysBefore : {0, 1, 5, 9}) {
        f.type("TEST");
        f.press(ui::keyEnter);
        f.press(ui::keyTab);
        f.press(ui::keyEnter);                 // "Overwrite"
        f.type(std::string(keysBefore, 'x'));  // taken and ignored between the steps
        f.press(ui::keyEsc);
        saveDataFile(f.app);
        EXPECT_TRUE(f.scriptDone()) << keysBefore;
        EXPECT_EQ(dir.contents("TEST.DAT"), olderFile) << keysBefore;
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"}) << keysBefore;
        EXPECT_EQ(f.tk.free_window_handle(), 1);
    }
    f.type("NEW");
    f.press(ui::keyEnter);
    f.press(ui::keyEsc);
    saveDataFile(f.app);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"TEST.DAT"});
}

// An Esc typed right after the Enter that starts the save is still held for
// its time-out when the first check comes; it stops the save all the same.
TEST_F(SaveOnDisk, AnEscTypedWithTheEnterStopsTheSave) {
    f.type("TEST");
    f.press(ui::keyEnter);
    f.console.pressLoneEsc();
    saveDataFile(f.app);
    EXPECT_TRUE(f.scriptDone());
    EXPECT_TRUE(dir.entries().empty());
}

TEST_F(SaveOnDisk, ADirectoryOfTheNameIsNotSavedOverAndTheUserIsTold) {
    std::filesystem::create_directory(dir.path() / "ADIR.DAT");
    f.type("ADIR");
    f.press(ui::keyEnter);
    f.press(ui::keyTab);
    f.press(ui::keyEnter);  // "Overwrite"
    f.press(ui::keyEnter);  // Cancel
    saveDataFile(f.app);
    EXPECT_TRUE(
        f.console.shownInOrder({"File ADIR.DAT already exists.", "The file was not saved:"}));
    EXPECT_TRUE(f.shown("Is a directory"));
    EXPECT_TRUE(f.scriptDone());
    EXPECT_TRUE(f.app.session.ioError);
    EXPECT_EQ(f.tk.free_window_handle(), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "ADIR.DAT"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"ADIR.DAT"});
}

TEST_F(SaveOnDisk, AWriteProtectedDirectoryShowsItsMessage) {
    if (!testkit::permissionsBind()) GTEST_SKIP() << "permissions do not bind here";
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    f.type("TEST");
    f.press(ui::keyEnter);
    f.press(ui::keyEnter);  // Cancel
    saveDataFile(f.app);
    EXPECT_TRUE(f.shown("Disk is write-protected"));
    EXPECT_TRUE(f.app.session.ioError);
    EXPECT_TRUE(f.scriptDone());
}

class SaveWithFaults : public ::testing::Test, protected testkit::FakeFiles {
  protected:
    // Saves over an older TEST.DAT; `keys` non-Esc keys are taken between
    // the steps before the fault's message box, which Enter closes.
    void saveOverOlderFile(testkit::FileCommandFixture& f, int keys) {
        files.put("TEST.DAT", olderFile);
        f.type("TEST");
        f.press(ui::keyEnter);
        f.press(ui::keyTab);
        f.press(ui::keyEnter);
        f.type(std::string(keys, 'x'));
        f.press(ui::keyEnter);
        saveDataFile(f.app);
        EXPECT_TRUE(f.scriptDone());
        EXPECT_TRUE(f.app.session.ioError);
        EXPECT_EQ(f.tk.free_window_handle(), 1);
    }
    void expectOlderFileAlone() {
        ASSERT_EQ(files.files().size(), 1u);
        EXPECT_EQ(files.files()[0].name, "TEST.DAT");
        EXPECT_EQ(files.files()[0].contents, olderFile);
    }
};

TEST_F(SaveWithFaults, AFullDiskLeavesTheOlderFile) {
    testkit::FileCommandFixture f{files};
    files.failNext(FileOperation::Write, Condition::DiskFull, 3);
    saveOverOlderFile(f, 4);
    EXPECT_TRUE(f.shown("Disk is full"));
    expectOlderFileAlone();
}

TEST_F(SaveWithFaults, WriteErrorsLeaveTheOlderFile) {
    const struct {
        FileOperation operation;
        Condition condition;
        int after, keys;
        const char* message;
        const char* reason;  // the second line, for a failure without a message of its own
    } cases[] = {
        {FileOperation::Write, Condition::NotReady, 0, 1, "Disk is not ready", nullptr},
        {FileOperation::Write, Condition::AccessDenied, 6, 7, "Disk is write-protected", nullptr},
        {FileOperation::Commit, Condition::DiskFull, 0, 10, "Disk is full", nullptr},
        {FileOperation::Write, Condition::Other, 2, 3,
         "The file was not saved:", "injected failure"},
        {FileOperation::Commit, Condition::Other, 0, 10,
         "The file was not saved:", "injected failure"},
    };
    for (const auto& c : cases) {
        testkit::FileCommandFixture f{files};
        files.failNext(c.operation, c.condition, c.after);
        saveOverOlderFile(f, c.keys);
        EXPECT_TRUE(f.shown(c.message)) << c.message;
        if (c.reason) {
            EXPECT_TRUE(f.shown(c.reason)) << c.reason;
        }
        expectOlderFileAlone();
    }
}

TEST_F(SaveWithFaults, ConditionsOfTheNameTestAndTheOpen) {
    const struct {
        FileOperation operation;
        Condition condition;
        const char* message;
        bool fieldAgain;  // the name test failed: the dialog asks again
    } cases[] = {
        {FileOperation::Probe, Condition::NotReady, "Disk is not ready", true},
        {FileOperation::Probe, Condition::AccessDenied, "Disk is write-protected", true},
        {FileOperation::Create, Condition::NotReady, "Disk is not ready", false},
        {FileOperation::Create, Condition::AccessDenied, "Disk is write-protected", false},
        {FileOperation::Create, Condition::DiskFull, "Disk is full", false},
        {FileOperation::Create, Condition::Other, "The file was not saved:", false},
    };
    for (const auto& c : cases) {
        testkit::FileCommandFixture f{files};
        files.failNext(c.operation, c.condition);
        f.type("TEST");
        f.press(ui::keyEnter);
        f.press(ui::keyEnter);  // Cancel in the message box
        if (c.fieldAgain) f.press(ui::keyEsc);
        saveDataFile(f.app);
        EXPECT_TRUE(f.shown(c.message)) << c.message;
        EXPECT_TRUE(f.scriptDone()) << c.message;
        EXPECT_TRUE(f.app.session.ioError);
        EXPECT_TRUE(files.files().empty()) << c.message;
    }
}

TEST(DisplaySettingSave, WritesTheFlagUnderTheNameFound) {
    testkit::RealFiles disk;
    testkit::FileCommandFixture f{disk.files};
    f.app.session.colorDisplay = true;
    saveDisplaySetting(f.app);
    EXPECT_EQ(disk.dir.contents("display.cfg"), "-1 \r\n");
    EXPECT_EQ(f.app.session.helpContext, 0);

    std::filesystem::remove(disk.dir / "display.cfg");
    disk.dir.write("a.cfg", "x");
    disk.dir.write("DISPLAY.CFG", "-1 \r\n");
    f.app.session.colorDisplay = false;
    saveDisplaySetting(f.app);
    EXPECT_EQ(disk.dir.contents("DISPLAY.CFG"), " 0 \r\n");
    EXPECT_EQ(disk.dir.entries().size(), 2u) << "no second display.cfg";
    EXPECT_FALSE(f.shown("Disk is"));
}

TEST(DisplaySettingSave, AFailureIsShownAndNothingIsWritten) {
    const struct {
        Condition condition;
        const char* message;
    } cases[] = {
        {Condition::DiskFull, "Disk is full"},
        {Condition::NotReady, "Disk is not ready"},
        {Condition::Other, "The file was not saved:"},
    };
    for (const auto& [condition, message] : cases) {
        testkit::FakeFileSystem files;
        files.put("display.cfg", " 0 \r\n");
        testkit::FileCommandFixture f{files};
        f.app.session.colorDisplay = true;
        files.failNext(FileOperation::Write, condition);
        f.press(ui::keyEnter);
        saveDisplaySetting(f.app);
        EXPECT_TRUE(f.shown(message)) << message;
        EXPECT_TRUE(f.scriptDone()) << message;
        EXPECT_EQ(files.find("display.cfg")->contents, " 0 \r\n");
        EXPECT_EQ(files.files().size(), 1u);
        EXPECT_EQ(f.app.session.helpContext, 0);
    }
}

}  // namespace
}  // namespace app
