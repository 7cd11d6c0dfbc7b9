/*
 * Runs start-up and the main loop on a headless console over an in-memory directory, and checks
 * the display setting, the menu bar, the ports, the commands and the exit. A test typically builds
 * a Program, queues its keys, and then calls startToBox, or start followed by idle. Keys only take
 * effect inside those calls, so the ones that answer a box must be queued before the call that
 * opens it. Waiting with no key left throws ScriptExhausted, which startToBox and idle expect and
 * start does not. After idle the same Program can take more keys and run on, and the checks read
 * the session, the item states and the screen.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fake_file_system.h"
#include "kit/headless_console.h"
#include "kit/test_app.h"
#include "ui/keys.h"

namespace app {
namespace {

using testkit::ScriptExhausted;

// Packs two colours into one cell attribute, the background in the upper four bits: attr(15, 1) is
// 1 * 16 + 15 = 31 and attr(0, 7) is 112.
constexpr int attr(int fore, int back) {
    return back * 16 + fore;
}

const std::string altR = ui::extendedKey(19);  // Alt+R: Freq.Band
const std::string altP = ui::extendedKey(25);  // Alt+P: Port

// The program on a headless console over an in-memory directory that
// outlives it, so that a second start sees what the first one wrote. The
// script of keys is queued first; a run ends where the program waits with the
// script used up.
struct Program : testkit::TestAppWithMenuBar {
    // portsPresent is a bit mask: 1 is COM1, 2 is COM2, 3 both and 0 none. Only a pointer to the
    // directory is handed on, so the directory must be declared before the Program.
    explicit Program(testkit::FakeFileSystem& directory, int portsPresent = 3)
        : TestAppWithMenuBar({.files = &directory}) {
        // The devices go in under the names the settings hold, and before any start-up runs,
        // because start-up is where the ports present are determined.
        if (portsPresent & 1) serial.presentDevices.insert(app.settings.com1Device);
        if (portsPresent & 2) serial.presentDevices.insert(app.settings.com2Device);
    }

    // Start-up up to the start-up box, which waits for the user.
    void startToBox() { EXPECT_THROW(startUp(app), ScriptExhausted); }
    // Start-up with the box answered by the queued keys.
    void start() { startUp(app); }
    // The main loop until the script is used up while it waits.
    void idle() { EXPECT_THROW(runUntilExit(app), ScriptExhausted); }

    // Only queues the key; the program reads it during a later start or idle.
    void press(const std::string& key) { console.pressKey(key); }
    // The letter has to lie between Alt down and Alt up. Down and up with nothing between them is
    // a different input, which highlights the first title.
    void alt(const std::string& letterKey) {
        console.altDown();
        console.pressKey(letterKey);
        console.altUp();
    }
    // Chooses the start-up box's first button, which keeps the mode.
    void keepMode() { press(ui::keyEnter); }
    // Tab goes from the first button to the second. The first one is the current mode, so this
    // picks the other mode whichever the file holds.
    void switchMode() {
        press(ui::keyTab);
        press(ui::keyEnter);
    }

    // The screen shown last.
    std::string row(int r) const { return console.rowText(r); }
    bool shows(const std::string& text) const { return console.shows(text); }
    // Any screen shown so far.
    bool wasShown(const std::string& text) const { return console.everShown(text); }
    int attribute(int r, int c) const { return console.attribute(r, c); }
    // Titles and items count from 1 along the bar: title 2 is Freq.Band and title 5 is Port, so
    // itemState(5, 2) is COM2. The states are 0 disabled, 1 enabled and 2 marked.
    int itemState(int title, int item) const { return menubar.item(title, item).state; }
    bool windowOpen() const { return tk.current_window() > 0; }
};

// The start-up box's button row: interior row 8 of the box on rows 8 to 15.
std::string startUpButtons(const Program& p) {
    // Interior row 1 is screen row 8, so interior row 8 is 8 + 8 - 1 = 15.
    return p.row(15);
}

TEST(StartUpTest, FirstRunIsMonochromeAndColorIsRememberedForTheNextStart) {
    // Declared outside the blocks so that the file survives from one Program to the next, while
    // each block starts with a new console and session.
    testkit::FakeFileSystem directory;
    {
        Program p(directory);
        p.startToBox();
        EXPECT_FALSE(p.app.session.colorDisplay);
        // Row 20 lies below the start-up box, so this cell shows the desktop while the box is open
        // as well as after it has closed.
        EXPECT_EQ(p.attribute(20, 40), attr(15, 0));  // black desktop
        const std::string buttons = startUpButtons(p);
        ASSERT_NE(buttons.find("< Monochrome >"), std::string::npos) << buttons;
        // The current mode's button comes first, so the order of the labels tells which mode
        // start-up took from the directory.
        EXPECT_LT(buttons.find("< Monochrome >"), buttons.find("< Color >"));
        EXPECT_TRUE(p.shows("ZORVINU/V"));
        EXPECT_TRUE(p.shows("Version  1.5"));
        EXPECT_TRUE(p.shows("Running this software on"));
        // Reaching the box writes nothing; the file appears only once the mode has been switched.
        EXPECT_TRUE(directory.files().empty());
    }
    {
        Program p(directory);
        p.switchMode();
        p.start();
        p.idle();
        EXPECT_TRUE(p.app.session.colorDisplay);
        EXPECT_EQ(p.attribute(20, 40), attr(15, 1));  // blue desktop
        EXPECT_FALSE(p.shows("ZORVINU/V"));
        EXPECT_EQ(p.app.session.helpContext, 0);
        ASSERT_EQ(directory.files().size(), 1u);
        EXPECT_EQ(directory.files()[0].name, "display.cfg");
        // The number has a place for its sign in front and a blank behind: "-1 " for colour and "
        // 0 " for monochrome, then the line end.
        EXPECT_EQ(directory.files()[0].contents, "-1 \r\n");
    }
    {
        Program p(directory);
        p.startToBox();
        EXPECT_TRUE(p.app.session.colorDisplay);
        EXPECT_EQ(p.attribute(20, 40), attr(15, 1));
        const std::string buttons = startUpButtons(p);
        EXPECT_LT(buttons.find("< Color >"), buttons.find("< Monochrome >")) << buttons;
    }
    {
        // Back to monochrome: the same file now holds 0.
        Program p(directory);
        p.switchMode();
        p.start();
        EXPECT_FALSE(p.app.session.colorDisplay);
        p.idle();
        EXPECT_EQ(p.attribute(20, 40), attr(15, 0));
        ASSERT_EQ(directory.files().size(), 1u);
        EXPECT_EQ(directory.files()[0].contents, " 0 \r\n");
    }
}

// Keeping the mode must leave the directory exactly as it was: no file created where there was
// none, and an existing one unchanged. The cases cover Enter and Space on the first button, and
// Esc, which keeps the mode too.
TEST(StartUpTest, FirstButtonAndEscNeverWriteTheDisplaySetting) {
    struct Case {
        const char* name;
        std::vector<testkit::FakeFileSystem::File> before;
        std::string key;
        bool colour;
    };
    const Case cases[] = {
        {"empty, first button", {}, ui::keyEnter, false},
        {"empty, Esc", {}, ui::keyEsc, false},
        {"colour, first button", {{"display.cfg", "-1 \r\n"}}, ui::keyEnter, true},
        {"colour, Esc", {{"display.cfg", "-1 \r\n"}}, ui::keyEsc, true},
        {"monochrome, Space", {{"display.cfg", " 0 \r\n"}}, " ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::FakeFileSystem directory;
        for (const auto& f : c.before) directory.put(f.name, f.contents);
        Program p(directory);
        p.press(c.key);
        p.start();
        p.idle();
        EXPECT_FALSE(p.shows("ZORVINU/V"));
        EXPECT_EQ(p.app.session.colorDisplay, c.colour);
        // Stops the test on a different count, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(directory.files().size(), c.before.size());
        for (size_t i = 0; i < c.before.size(); ++i) {
            EXPECT_EQ(directory.files()[i].name, c.before[i].name);
            EXPECT_EQ(directory.files()[i].contents, c.before[i].contents);
        }
    }
}

TEST(StartUpTest, DisplaySettingIsFoundAmongOtherCfgNamesInAnyLetterCase) {
    // A directory without a setting starts in monochrome, so colour proves that the right file was
    // read. The decoys before and after it hold 0 or nothing and would give monochrome if they
    // were taken instead.
    const std::vector<std::vector<testkit::FakeFileSystem::File>> directories = {
        {{"a.cfg", " 0 \r\n"}, {"b.txt", ""}, {"display.cfg", "-1 \r\n"}},
        {{"display.cfg", "-1 \r\n"}, {"z.cfg", " 0 \r\n"}},
        {{"other.cfg", ""}, {"DISPLAY.CFG", "-1 \r\n"}, {"more.cfg", ""}},
    };
    for (const auto& files : directories) {
        SCOPED_TRACE(files[0].name);
        testkit::FakeFileSystem directory;
        for (const auto& f : files) directory.put(f.name, f.contents);
        Program p(directory);
        p.startToBox();
        EXPECT_TRUE(p.app.session.colorDisplay);
        EXPECT_EQ(p.attribute(20, 40), attr(15, 1));
    }
}

TEST(StartUpTest, SwitchingRewritesTheFileUnderTheNameItWasFoundBy) {
    testkit::FakeFileSystem directory;
    // The file says colour, so switchMode chooses monochrome and the contents go from -1 to 0. The
    // checks on count and name would catch a second file or a name changed to lower case.
    directory.put("DISPLAY.CFG", "-1 \r\n");
    Program p(directory);
    p.switchMode();
    p.start();
    ASSERT_EQ(directory.files().size(), 1u);
    EXPECT_EQ(directory.files()[0].name, "DISPLAY.CFG");
    EXPECT_EQ(directory.files()[0].contents, " 0 \r\n");
}

TEST(StartUpTest, AFailedWriteKeepsTheNewModeForThisRun) {
    testkit::FakeFileSystem directory;
    // Makes the creation of display.cfg fail once. Start-up then shows a disk message, which needs
    // its own key in the script after the two that switch the mode.
    directory.failNext(testkit::FileOperation::Create, platform::Condition::DiskFull);
    Program p(directory);
    p.switchMode();
    p.press(ui::keyEnter);  // the disk message's Cancel
    p.start();
    EXPECT_TRUE(p.wasShown("Disk is full"));
    EXPECT_TRUE(p.app.session.colorDisplay);
    EXPECT_EQ(p.attribute(20, 40), attr(15, 1));
    EXPECT_EQ(p.app.session.helpContext, 0);
    EXPECT_TRUE(directory.files().empty());
    p.idle();  // the main loop runs on
}

// Two separate decisions depend on the setting: any of the non-zero values here gives the colour
// desktop, but only -1 gives the colour menu. With 5 the desktop background is 1 while the
// highlighted title is 7 on 0, as in monochrome.
TEST(StartUpTest, AnotherNonZeroSettingGivesTheColourDesktopWithMonochromeMenuColours) {
    struct Case {
        const char* contents;
        int desktop;    // background of the desktop
        int highlight;  // attribute of the highlighted first title
    };
    // Highlighted titles are 15 on 0 in the colour menu, 7 on 0 in the
    // monochrome one.
    for (const Case& c : {Case{" 5 \r\n", 1, attr(7, 0)}, Case{"-1 \r\n", 1, attr(15, 0)},
                          Case{" 0 \r\n", 0, attr(7, 0)}}) {
        SCOPED_TRACE(c.contents);
        testkit::FakeFileSystem directory;
        directory.put("display.cfg", c.contents);
        Program p(directory);
        p.keepMode();
        p.console.altDown();
        p.console.altUp();  // Alt alone highlights the first title
        p.start();
        p.idle();
        EXPECT_EQ(p.app.session.colorDisplay, c.desktop == 1);
        EXPECT_EQ(p.attribute(20, 40), attr(15, c.desktop));
        EXPECT_EQ(p.console.text(1, 3, 8), "  File");
        // The title's text starts at column 3 with two blanks, so column 4 is a blank inside the
        // highlight. The access letter, at column 5, has an attribute of its own on a monochrome
        // screen.
        EXPECT_EQ(p.attribute(1, 4), c.highlight);
    }
    // The box also treats 5 as colour and offers Color first.
    testkit::FakeFileSystem directory;
    directory.put("display.cfg", " 5 \r\n");
    Program p(directory);
    p.startToBox();
    const std::string buttons = startUpButtons(p);
    EXPECT_LT(buttons.find("< Color >"), buttons.find("< Monochrome >")) << buttons;
}

// Without colours, the colour menu's access letters and highlights would
// look like the letters beside them: the monochrome screen is shown, while
// the setting (and the file) stay as they are.
TEST(StartUpTest, AConsoleWithoutColoursShowsTheMonochromeScreenForEverySetting) {
    for (const char* contents : {"-1 \r\n", " 5 \r\n", " 0 \r\n"}) {
        SCOPED_TRACE(contents);
        testkit::FakeFileSystem directory;
        directory.put("display.cfg", contents);
        Program p(directory);
        // Must come before start-up, since the desktop behind the start-up box is already drawn in
        // the monochrome attributes.
        p.console.setColoursShown(false);
        p.keepMode();
        p.console.altDown();
        p.console.altUp();  // Alt alone highlights the first title and shows the letters
        p.start();
        p.idle();
        // The session follows the file, not the console: colour stays set for -1 and 5 although
        // the screen is monochrome. The std::string makes this a comparison of the text rather
        // than of two pointers.
        EXPECT_EQ(p.app.session.colorDisplay, std::string(contents) != " 0 \r\n");
        EXPECT_EQ(p.attribute(20, 40), attr(15, 0));
        EXPECT_EQ(p.attribute(1, 4), attr(7, 0));    // the highlighted title
        EXPECT_EQ(p.attribute(1, 5), attr(15, 0));   // its access letter
        // On a title that is not highlighted the access letter is 15 on 7 and its neighbour 0 on
        // 7, so brightness alone sets it apart.
        EXPECT_EQ(p.attribute(1, 15), attr(15, 7));  // F of Freq.Band
        EXPECT_EQ(p.attribute(1, 16), attr(0, 7));
        ASSERT_EQ(directory.files().size(), 1u);
        EXPECT_EQ(directory.files()[0].contents, contents);
    }
    testkit::FakeFileSystem directory;
    directory.put("display.cfg", "-1 \r\n");
    Program p(directory);
    p.console.setColoursShown(false);
    p.startToBox();
    EXPECT_EQ(p.attribute(20, 40), attr(15, 0));
    const std::string buttons = startUpButtons(p);
    EXPECT_LT(buttons.find("< Color >"), buttons.find("< Monochrome >")) << buttons;
}

TEST(StartUpTest, PortMarksFollowThePortsPresent) {
    struct Case {
        int present;
        int comPort;
        int com1, com2;  // item states: 0 disabled, 1 enabled, 2 marked
    };
    // COM1 is preferred when both ports are present, and COM2 stays enabled. With no port comPort
    // is 0, yet the mark stands on COM2, so a mark alone does not mean that a port can be used.
    for (const Case& c : {Case{0, 0, 0, 2}, Case{1, 1, 2, 0}, Case{2, 2, 0, 2}, Case{3, 1, 2, 1}}) {
        SCOPED_TRACE(c.present);
        testkit::FakeFileSystem directory;
        Program p(directory, c.present);
        p.startToBox();
        EXPECT_EQ(p.app.session.comPortsPresent, c.present);
        EXPECT_EQ(p.app.session.comPort, c.comPort);
        EXPECT_EQ(p.itemState(5, 1), c.com1);
        EXPECT_EQ(p.itemState(5, 2), c.com2);
        EXPECT_EQ(p.itemState(2, 1), 2);  // UHF marked
        EXPECT_EQ(p.itemState(2, 2), 1);
        // The definitions are all valid: no definition tone sounds.
        EXPECT_TRUE(p.console.tones().empty());
    }
}

TEST(StartUpTest, ComPortsNameTheDevicesOfTheSettings) {
    // Only COM2 is replaced, so port 1 shows the default that a fresh Settings holds.
    Settings custom;
    custom.com2Device = "/dev/ttyUSB0";
    EXPECT_EQ(portDevice(custom, 1), platform::defaultCom1Device);
    EXPECT_EQ(portDevice(custom, 2), "/dev/ttyUSB0");
}

TEST(StartUpTest, MenuBarHoldsTheTitlesAtTheirColumnsAndTheShortcutsChoose) {
    testkit::FakeFileSystem directory;
    Program p(directory);
    p.keepMode();
    p.start();
    p.idle();
    // The titles' texts, leading blanks included, from columns 3, 11, 25,
    // 34, 47 and 56.
    EXPECT_EQ(p.console.text(1, 3, 8), "  File");
    EXPECT_EQ(p.console.text(1, 11, 22), "   Freq.Band");
    EXPECT_EQ(p.console.text(1, 25, 31), "   Data");
    EXPECT_EQ(p.console.text(1, 34, 44), "   Transfer");
    EXPECT_EQ(p.console.text(1, 47, 53), "   Port");
    EXPECT_EQ(p.console.text(1, 56, 70), "      Alt= Menu");
    // The text starts at column 56 with six blanks, which puts the A of Alt at column 62.
    EXPECT_EQ(p.attribute(1, 62), attr(8, 7));  // the hint has no items: grey
    EXPECT_EQ(p.menubar.item(1, 7).text.substr(0, 16), "Exit      Ctrl-X");
    EXPECT_EQ(p.menubar.item(1, 7).hot, 2);
    // hot counts from 1 and includes the leading blanks. Position 5 of "   Freq.Band" is the r, at
    // screen column 11 + 5 - 1 = 15, which agrees with Alt+R. In the same way position 2 of Exit
    // is the x.
    EXPECT_EQ(p.menubar.title(2).hot, 5);

    // F1 is bound to Help: the main menu's help screen, closed by Esc.
    p.press(ui::functionKey(1));
    // The help screen waits for a key of its own, so Esc has to be queued behind F1 before the
    // main loop runs again.
    p.press(ui::keyEsc);
    p.idle();
    // The help context keeps the number of the last help screen after that screen has closed; it
    // was 0 after start-up.
    EXPECT_EQ(p.app.session.helpContext, 1);
    EXPECT_TRUE(p.wasShown(" MOUSE      : Only use the left mouse button."));
    EXPECT_FALSE(p.shows("MOUSE"));
    EXPECT_FALSE(p.windowOpen());
}

TEST(MainLoopTest, BandChoicesMoveTheMarkAndChangeOnlyTheBand) {
    testkit::FakeFileSystem directory;
    Program p(directory);
    p.keepMode();
    p.start();
    // A recognisable frequency, set after start-up, which would show it if a change of band reset
    // or converted the channel data.
    p.app.radio.channel(3).rxFrequency = 450.5;
    p.alt(altR);
    p.press("v");
    p.idle();
    EXPECT_EQ(p.app.radio.band, radio::Band::Vhf);
    EXPECT_EQ(p.app.radio.channel(3).rxFrequency, 450.5);
    EXPECT_EQ(p.itemState(2, 1), 1);
    EXPECT_EQ(p.itemState(2, 2), 2);

    // UHF is marked from the start, so choosing it is only a real change after VHF. This also
    // checks that the mark moves back.
    p.alt(altR);
    p.press("u");
    p.idle();
    EXPECT_EQ(p.app.radio.band, radio::Band::Uhf);
    EXPECT_EQ(p.itemState(2, 1), 2);
    EXPECT_EQ(p.itemState(2, 2), 1);
}

TEST(MainLoopTest, PortChoicesMarkAPresentPortAndBeepOtherwise) {
    struct Case {
        int present;
        int item;  // 1 COM1, 2 COM2
        int comPort;
        int com1, com2;
        int bells;
    };
    const Case cases[] = {
        {3, 2, 2, 1, 2, 0},  // both present: COM2 marked, COM1 stays enabled
        {3, 1, 1, 2, 1, 0}, {2, 2, 2, 0, 2, 0},
        {1, 2, 1, 2, 0, 1},  // an absent port beeps and changes nothing
        {0, 2, 0, 0, 2, 1},  // no port: the marked COM2 only beeps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.present << " " << c.item);
        testkit::FakeFileSystem directory;
        Program p(directory, c.present);
        p.keepMode();
        p.start();
        // Bells are counted from here, so that only those of the menu choice itself are compared.
        const int bellsBefore = p.console.bells();
        bool exitRequested = false;
        // Calls the dispatcher directly rather than through keys, so that the cases can also
        // choose an item whose state is 0, such as COM2 with only COM1 present.
        dispatchMenuChoice(p.app, 5, c.item, exitRequested);
        EXPECT_EQ(p.app.session.comPort, c.comPort);
        EXPECT_EQ(p.itemState(5, 1), c.com1);
        EXPECT_EQ(p.itemState(5, 2), c.com2);
        EXPECT_EQ(p.console.bells() - bellsBefore, c.bells);
        EXPECT_FALSE(exitRequested);
    }
}

TEST(MainLoopTest, EveryCommandIsReachedFromItsKeyAndEscLeavesIt) {
    // Also serves as the marker in the loop below: a key equal to it is pressed with Alt held, the
    // others plainly.
    const std::string altF = ui::extendedKey(33);
    struct Case {
        std::vector<std::string> keys;
        const char* shows;
    };
    const Case cases[] = {
        {{ui::functionKey(4)}, "No data file exist"},
        {{ui::functionKey(2)}, "SAVE DATA UNDER FILE NAME"},
        {{altF, "d"}, "No data file exist"},
        {{ui::functionKey(5)}, "PRINT DATA UNDER FILE NAME"},
        {{ui::functionKey(10)}, "Copy from CHANNEL"},
        {{ui::functionKey(3)}, "Do you really want to erase data of all channels ?"},
        {{ui::functionKey(8)}, "CHANNEL DATA"},
        {{ui::functionKey(9)}, "COMMON DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        // The directory stays empty, because keepMode writes no setting; that is why F4 and the
        // File menu's d both report that there is no data file.
        testkit::FakeFileSystem directory;
        Program p(directory);
        p.keepMode();
        p.start();
        for (const std::string& key : c.keys) {
            if (key == altF)
                p.alt(key);
            else
                p.press(key);
        }
        p.press(ui::keyEsc);
        p.idle();
        // The two checks belong together: the text was on some screen, so the command was reached,
        // and it is gone from the last one, so a single Esc closed it.
        EXPECT_TRUE(p.wasShown(c.shows));
        EXPECT_FALSE(p.shows(c.shows));
        EXPECT_FALSE(p.windowOpen());
        EXPECT_EQ(p.console.text(1, 3, 8), "  File");
    }
}

TEST(MainLoopTest, PortMenuThroughTheKeyboardSwitchesToCom2) {
    testkit::FakeFileSystem directory;
    Program p(directory, 3);
    p.keepMode();
    p.start();
    p.alt(altP);
    // The menu opens on COM1, its first item, so one Down reaches COM2.
    p.press(ui::keyDown);
    p.press(ui::keyEnter);
    p.idle();
    EXPECT_EQ(p.app.session.comPort, 2);
    EXPECT_EQ(p.itemState(5, 2), 2);
    EXPECT_EQ(p.itemState(5, 1), 1);
}

TEST(MainLoopTest, TransfersWithoutAPortSayTheComPortIsUnavailable) {
    // F6 and F7 are the two transfers. Each gets a fresh Program without ports and must end in the
    // message, which Esc closes.
    for (const std::string& key : {ui::functionKey(6), ui::functionKey(7)}) {
        testkit::FakeFileSystem directory;
        Program p(directory, 0);
        p.keepMode();
        p.start();
        p.press(key);
        p.press(ui::keyEsc);
        p.idle();
        EXPECT_TRUE(p.wasShown("COM port is unavailable"));
        EXPECT_TRUE(p.wasShown("< Cancel >"));
        EXPECT_FALSE(p.shows("COM port is unavailable"));
        EXPECT_FALSE(p.windowOpen());
    }
}

TEST(MainLoopTest, CancellingTheExitKeepsTheDataAndConfirmingLeavesAClearedScreen) {
    testkit::FakeFileSystem directory;
    Program p(directory);
    p.keepMode();
    p.start();
    p.alt(altR);
    // Moves the band off its initial UHF, so that a cancelled exit which reset the data would be
    // noticed.
    p.press("v");
    p.press(ui::keyCtrlX);
    p.press(ui::keyEsc);  // Esc is the Cancel button
    p.idle();
    EXPECT_TRUE(p.wasShown("   Do you really want to go back to DOS ?"));
    EXPECT_FALSE(p.shows("Do you really want"));
    EXPECT_EQ(p.app.radio.band, radio::Band::Vhf);
    EXPECT_EQ(p.itemState(2, 2), 2);
    EXPECT_FALSE(p.windowOpen());

    // Cancel itself, then the File menu's Exit and OK: the program returns.
    p.press(ui::keyCtrlX);
    // OK is the default button, so Tab is needed to reach Cancel before Enter. The last Enter
    // below takes OK without it.
    p.press(ui::keyTab);
    p.press(ui::keyEnter);
    p.alt(ui::extendedKey(33));  // Alt+F
    p.press("x");
    p.press(ui::keyEnter);
    // Called directly and not through idle, because here the loop has to return instead of running
    // out of keys.
    runUntilExit(p.app);
    // Every key was used, so neither cancelled exit ended the program early; otherwise the keys
    // for the later ones would be left over.
    EXPECT_TRUE(p.console.scriptDone());
    EXPECT_EQ(p.app.radio.band, radio::Band::Vhf);

    const platform::ScreenImage& screen = p.tk.screen();
    // Rows and columns count from 1, and every cell must be a blank in 15 on 0. The parentheses
    // around the expected Cell keep the macro from splitting it at its comma.
    for (int r = 1; r <= platform::screenRows; ++r)
        for (int c = 1; c <= platform::screenColumns; ++c)
            ASSERT_EQ(screen.at(r, c), (platform::Cell{' ', attr(15, 0)})) << r << "," << c;
    EXPECT_FALSE(p.tk.mouse_pointer_shown());
}

}  // namespace
}  // namespace app
