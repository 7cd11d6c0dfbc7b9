#include "app/print/print_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/fake_printer.h"
#include "kit/headless_console.h"
#include "kit/test_app.h"
#include "kit/test_directory.h"
#include "platform/printer.h"
#include "radio/report_lines.h"
#include "ui/keys.h"

namespace app {
namespace {

using platform::Condition;

const std::string title = "                  ************ ZORVIN U ************";

// Print on a headless console with a printer that the test sets up, the
// fake unless a test brings one. The report has channels 1, 3 and 4, so that
// it has several channel blocks.
class PrintReportTest : public testing::Test, protected testkit::TestApp {
  protected:
    // A brought printer is constructed before the fixture and outlives it.
    explicit PrintReportTest(platform::Printer* brought = nullptr) : TestApp({.printer = brought}) {
        radio::resetRadioData(app.radio, app.session);
        for (int n : {1, 3, 4}) {
            app.radio.channel(n).rxFrequency = 450.0125;
            app.radio.channel(n).txFrequency = 450.0125;
        }
        tk.mouse_reset();
    }

    void press(const std::string& key) { console.pressKey(key); }
    void type(const std::string& text) { console.typeText(text); }
    // A key pressed once the program waits for one, so that the checks for
    // Esc while printing, which never wait, leave it alone.
    void answer(const std::string& key) { console.pressKeyWhenWaiting(key); }
    bool scriptDone() const { return console.scriptDone(); }
    const testkit::HeadlessConsole& screen() const { return console; }

    // The lines a whole run sends: the test line and the report for name.
    std::vector<std::string> whole(const std::string& name) const {
        std::vector<std::string> lines{std::string(radio::printerTestLine)};
        for (const auto& block : radio::reportBlocks(app.radio, name))
            lines.insert(lines.end(), block.begin(), block.end());
        return lines;
    }
    // The test line and the first `count` blocks of the report without a name.
    std::vector<std::string> firstBlocks(std::size_t count) const {
        std::vector<std::string> lines{std::string(radio::printerTestLine)};
        const auto blocks = radio::reportBlocks(app.radio, " ");
        for (std::size_t i = 0; i < count; ++i)
            lines.insert(lines.end(), blocks[i].begin(), blocks[i].end());
        return lines;
    }

    testkit::FakePrinter& fake = printer;
};

// ---- The name dialog ----

struct NameCase {
    const char* what;
    std::vector<std::string> keys;  // typed one by one; "" stands for nothing
    std::string fileName;           // what the dialog leaves in fileName
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class PrintNameTest : public PrintReportTest, public testing::WithParamInterface<NameCase> {};

TEST_P(PrintNameTest, NameLineFollowsTheTestLineOnlyWhenANameIsGiven) {
    for (const std::string& key : GetParam().keys) press(key);
    printReport(app);

    EXPECT_TRUE(scriptDone());
    EXPECT_EQ(app.session.fileName, GetParam().fileName);
    EXPECT_FALSE(app.session.ioError);
    ASSERT_GE(fake.lines.size(), 4u);
    EXPECT_EQ(fake.lines[0], "    ");
    if (GetParam().fileName == " ") {
        EXPECT_EQ(fake.lines[1], title);
    } else {
        EXPECT_EQ(fake.lines[1], "                    FILE NAME: " + GetParam().fileName);
        EXPECT_EQ(fake.lines[2], "");
        EXPECT_EQ(fake.lines[3], title);
    }
    EXPECT_EQ(fake.lines, whole(GetParam().fileName));
    EXPECT_EQ(fake.jobs, 1);
    EXPECT_TRUE(fake.finished);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PrintNameTest,
    testing::Values(
        NameCase{"NothingTyped", {ui::keyEnter}, " "},
        NameCase{"Typed", {"a", "b", "1", ".", "d", "a", "t", ui::keyEnter}, "AB1.DAT"},
        NameCase{"EscAfterTyping", {"a", "b", ui::keyEsc}, " "},
        NameCase{"NoNameAfterTyping", {"a", "b", ui::keyTab, ui::keyTab, ui::keyEnter}, " "},
        NameCase{"OkByTab", {"x", ui::keyTab, ui::keyEnter}, "X"},
        // Tab on "No Name" comes back to the field with OK the default.
        NameCase{"TabAround", {ui::keyTab, ui::keyTab, ui::keyTab, "q", ui::keyEnter}, "Q"},
        // Shift+Tab from "No Name" makes OK the default again.
        NameCase{"ShiftTabToOk", {"q", ui::keyTab, ui::keyTab, ui::keyShiftTab, ui::keyEnter}, "Q"},
        // Shift+Tab from OK to the field keeps OK the default.
        NameCase{"ShiftTabToField",
                 {ui::keyTab, ui::keyShiftTab, "r", ui::keyShiftTab, ui::keyEnter},
                 "R"},
        // Blanks cannot be typed into the name.
        NameCase{"Blanks", {" ", "s", " ", ui::keyEnter}, "S"},
        NameCase{"BlankBetweenLetters", {"a", "b", " ", "c", "d", ui::keyEnter}, "ABCD"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrintReportTest, ButtonsClickedDecideLikeEnter) {
    type("ab");
    console.click(12, 20);  // "< OK >"
    printReport(app);
    EXPECT_EQ(app.session.fileName, "AB");
    EXPECT_EQ(fake.lines[1], "                    FILE NAME: AB");

    type("ab");
    console.click(12, 30);  // "< No Name >"
    printReport(app);
    EXPECT_EQ(app.session.fileName, " ");
    EXPECT_EQ(fake.lines, whole(" "));
    EXPECT_TRUE(scriptDone());
}

TEST_F(PrintReportTest, NameDialogLayout) {
    type("ab");
    EXPECT_THROW(printReport(app), testkit::ScriptExhausted);

    // Interior rows 8 to 12 and columns 10 to 50, single frame, heading on the
    // top frame line from column 16, a rule on interior row 4, the buttons on
    // the last row.
    const std::string blank(41, ' ');
    const std::string expected[] = {
        "\xDA" + std::string(6, '\xC4') + "PRINT DATA UNDER FILE NAME" + std::string(9, '\xC4') +
            "\xBF",
        "\xB3" + blank + "\xB3",
        "\xB3  Enter the file name  :  AB" + std::string(13, ' ') + "\xB3",
        "\xB3" + blank + "\xB3",
        "\xC3" + std::string(41, '\xC4') + "\xB4",
        "\xB3" + std::string(9, ' ') + "< OK >   < No Name >" + std::string(12, ' ') + "\xB3",
        "\xC0" + std::string(41, '\xC4') + "\xD9",
    };
    for (int r = 7; r <= 13; ++r)
        EXPECT_EQ(screen().text(r, 9, 51), expected[r - 7]) << "row " << r;

    // Black on white throughout; OK is the default with its marks in 15.
    for (int r = 7; r <= 13; ++r) {
        for (int c = 9; c <= 51; ++c) {
            const bool mark = r == 12 && (c == 19 || c == 24);
            EXPECT_EQ(screen().attribute(r, c), mark ? 0x7F : 0x70) << r << "," << c;
        }
    }
    // The shadow: two columns right of the frame, one row below it.
    EXPECT_EQ(screen().attribute(8, 52), 8);
    EXPECT_EQ(screen().attribute(13, 53), 8);
    EXPECT_EQ(screen().attribute(14, 11), 8);
    EXPECT_EQ(screen().attribute(14, 53), 8);
    EXPECT_NE(screen().attribute(14, 10), 8);
    // The checking notice above the dialog is closed.
    EXPECT_EQ(screen().text(5, 28, 52), std::string(25, ' '));
    EXPECT_EQ(screen().text(6, 28, 52), std::string(25, ' '));
    // Typing goes into the name field: the cursor after "AB".
    EXPECT_TRUE(screen().shown().cursorVisible);
    EXPECT_EQ(screen().shown().cursorRow, 9);
    EXPECT_EQ(screen().shown().cursorColumn, 38);
}

TEST_F(PrintReportTest, NameFieldKeepsTwelveCharacters) {
    type("abcdefghijklmnop");
    press(ui::keyEnter);
    printReport(app);
    EXPECT_EQ(app.session.fileName.size(), 12u);
    EXPECT_EQ(fake.lines[1], "                    FILE NAME: " + app.session.fileName);
}

// ---- Esc between blocks ----

// The Esc check before each block but the first takes one waiting key; any
// other key is dropped and printing goes on.
TEST_F(PrintReportTest, EscBetweenBlocksStopsTheOutput) {
    struct Case {
        std::vector<std::string> keysAfterDialog;
        std::size_t blocksPrinted;  // heading, battery save, time-out timer, channel blocks
    } cases[] = {
        {{ui::keyEsc}, 1},
        {{"x", ui::keyEsc}, 2},
        {{"x", "y", ui::keyEsc}, 3},
        {{"x", "y", "z", ui::keyEsc}, 4},
        {{"x", "y", "z", "w", ui::keyEsc}, 5},
    };
    for (const Case& c : cases) {
        press(ui::keyEnter);
        for (const std::string& key : c.keysAfterDialog) press(key);
        printReport(app);
        EXPECT_EQ(fake.lines, firstBlocks(c.blocksPrinted)) << c.blocksPrinted;
        EXPECT_TRUE(fake.finished);
        EXPECT_FALSE(app.session.ioError);
        EXPECT_TRUE(scriptDone());
    }
    // Channels 1, 3, 4 give three channel blocks: an Esc after the last check
    // is left waiting.
    ASSERT_EQ(radio::reportBlocks(app.radio, " ").size(), 6u);
    press(ui::keyEnter);
    for (const char* key : {"1", "2", "3", "4", "5"}) press(key);
    press(ui::keyEsc);
    printReport(app);
    EXPECT_EQ(fake.lines, whole(" "));
    EXPECT_FALSE(scriptDone());
}

// An Esc typed with the Enter is still held for its time-out at the first
// check; it counts as Esc there.
TEST_F(PrintReportTest, AnEscTypedWithTheEnterStopsTheOutput) {
    press(ui::keyEnter);
    console.pressLoneEsc();
    printReport(app);
    EXPECT_EQ(fake.lines, firstBlocks(1));
    EXPECT_TRUE(fake.finished);
    EXPECT_TRUE(scriptDone());
}

TEST_F(PrintReportTest, PrintingNoticeIsUpWhileTheBlocksGoOut) {
    press(ui::keyEnter);
    printReport(app);
    // The screen last shown is the one of the last Esc check: the notice is
    // up, centred, interior rows 6 to 11 and columns 29 to 51.
    EXPECT_EQ(screen().text(7, 29, 51), "   ....Printing....    ");
    EXPECT_EQ(screen().text(8, 29, 51), "     Please Wait       ");
    EXPECT_EQ(screen().text(9, 29, 51), "   < ESC : Abort >     ");
    EXPECT_EQ(screen().text(12, 28, 28), "\xC0");
    // and it is closed when the command ends.
    EXPECT_EQ(tk.current_window(), 0);
}

// ---- Printer faults ----

struct FaultCase {
    const char* what;
    bool failStart;
    int failFromLine;
    bool failFinish;
    Condition fault;
    bool dialogShown;
    std::size_t linesPrinted;  // the test line included; -1: all
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.what;
}

class PrintFaultTest : public PrintReportTest, public testing::WithParamInterface<FaultCase> {
  protected:
    void SetUp() override {
        fake.failStart = GetParam().failStart;
        fake.failFromLine = GetParam().failFromLine;
        fake.failFinish = GetParam().failFinish;
        fake.fault = GetParam().fault;
    }
    std::vector<std::string> expectedLines() const {
        std::vector<std::string> lines = whole(" ");
        if (GetParam().linesPrinted < lines.size()) lines.resize(GetParam().linesPrinted);
        return lines;
    }
};

TEST_P(PrintFaultTest, FaultShowsPrinterFaultAndEndsTheCommand) {
    if (GetParam().dialogShown) press(ui::keyEnter);
    // The script ends while the message is up.
    EXPECT_THROW(printReport(app), testkit::ScriptExhausted);

    EXPECT_TRUE(app.session.ioError);
    EXPECT_EQ(screen().text(6, 22, 58).find("Printer fault"), 12u);
    EXPECT_EQ(screen().text(7, 22, 58).find("Injected failure"), 10u);  // the printer's reason
    EXPECT_NE(screen().text(10, 22, 58).find("< Cancel >"), std::string::npos);
    // The progress notice (handle 1) was closed before the message took its
    // handle; the printing notice's last row, below the message's frame, is gone.
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.free_window_handle(), 2);
    EXPECT_EQ(screen().text(12, 28, 52), std::string(25, ' '));
    EXPECT_EQ(screen().text(11, 28, 52), std::string(25, '\xC4'));  // the message's frame
    EXPECT_EQ(fake.lines, expectedLines());
}

TEST_P(PrintFaultTest, MessageDismissedTheCommandReturns) {
    if (GetParam().dialogShown) press(ui::keyEnter);
    answer(ui::keyEnter);  // "Cancel"
    printReport(app);

    EXPECT_TRUE(scriptDone());
    EXPECT_TRUE(app.session.ioError);
    EXPECT_EQ(fake.lines, expectedLines());
    // A started job is finished with what it had, once.
    EXPECT_EQ(fake.finished, !GetParam().failStart);
    EXPECT_EQ(fake.jobs, 1);
    // Nothing is left open: a dialog after it takes handle 1.
    EXPECT_EQ(tk.free_window_handle(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PrintFaultTest,
    testing::Values(FaultCase{"AtStart", true, -1, false, Condition::TimedOut, false, 0},
                    FaultCase{"AtTestLine", false, 0, false, Condition::OutOfPaper, false, 0},
                    FaultCase{"AfterTheTestLine", false, 1, false, Condition::IoError, true, 1},
                    FaultCase{"MidWay", false, 30, false, Condition::OutOfPaper, true, 30},
                    FaultCase{"AtFinish", false, -1, true, Condition::TimedOut, true,
                              std::size_t(-1)}),
    [](const auto& info) { return std::string(info.param.what); });

// A failure for which the printer reports none of its faults is ignored.
TEST_F(PrintReportTest, FailureWithoutAFaultIsIgnored) {
    fake.fault = Condition::Other;
    fake.failFromLine = 10;
    press(ui::keyEnter);
    printReport(app);

    EXPECT_TRUE(scriptDone());  // no message waited for a key
    EXPECT_FALSE(app.session.ioError);
    const std::vector<std::string> all = whole(" ");
    EXPECT_EQ(fake.lines, std::vector<std::string>(all.begin(), all.begin() + 10));
    // Every later line was tried.
    EXPECT_EQ(fake.writes, static_cast<int>(all.size()));
    EXPECT_TRUE(fake.finished);

    fake.failFromLine = -1;
    fake.failFinish = true;
    press(ui::keyEnter);
    printReport(app);
    EXPECT_TRUE(scriptDone());
    EXPECT_FALSE(app.session.ioError);
}

TEST_F(PrintReportTest, PrintsOnTheDestinationOfTheSettings) {
    app.settings.printer = "office";
    press(ui::keyEnter);
    printReport(app);
    EXPECT_EQ(fake.destination, "office");
}

// ---- The real printer ----

// Constructed before the fixture that refers to it.
struct SystemPrinterHolder {
    std::unique_ptr<platform::Printer> system = platform::systemPrinter();
};

class PrintToFileTest : private SystemPrinterHolder, public PrintReportTest {
  protected:
    PrintToFileTest() : PrintReportTest(system.get()) {}
    testkit::TestDirectory dir;
};

TEST_F(PrintToFileTest, ReportLandsInTheFile) {
    const std::string path = (dir.path() / "report.txt").string();
    app.settings.printer = "file:" + path;
    app.radio.band = radio::Band::Vhf;
    type("fleet");
    press(ui::keyEnter);
    printReport(app);
    EXPECT_FALSE(app.session.ioError);

    std::string expected;
    for (const std::string& line : whole("FLEET")) expected += line + "\n";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected);
    EXPECT_NE(text.str().find("ZORVIN V "), std::string::npos);
}

TEST_F(PrintToFileTest, UnwritableFileIsAPrinterFault) {
    app.settings.printer = "file:" + (dir.path() / "missing" / "report.txt").string();
    answer(ui::keyEnter);  // "Cancel"
    printReport(app);
    EXPECT_TRUE(app.session.ioError);
    EXPECT_TRUE(scriptDone());
    // The system's reason under the fault, both centred in the box of rows 6
    // to 10, columns 22 to 58, above its button.
    EXPECT_EQ(screen().placeOf("Printer fault"), std::pair(6, 34));
    EXPECT_EQ(screen().placeOf("No such file or directory"), std::pair(7, 28));
    EXPECT_EQ(screen().placeOf("< Cancel >"), std::pair(10, 35));
}

}  // namespace
}  // namespace app
