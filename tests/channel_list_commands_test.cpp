// The export, import and diff subcommands of the real binary on small files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/random_data_set.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "radio/data_file.h"
#include "radio/radio_data.h"

namespace {

namespace fs = std::filesystem;

using testkit::RunResult;
using Arguments = std::vector<std::string>;

// Starts the program as a separate process and judges it by what a user would see: exit status,
// standard output, error text and the files left behind. Inputs are written into the test's
// directory, mostly from data sets turned into data file text, and the same paths go into the
// arguments and the expected messages. Export and import are tied together by a round trip, with
// the image and report subcommands as judges of equality. GoogleTest builds a new fixture object
// for each test, so a file missing at the end was not created by that test.
class ChannelListCommandsTest : public testing::Test {
  protected:
    // Gives the full path as a string. Messages repeat the file name as it was typed, so expected
    // texts must be built from this same string and not from the bare name.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a data file of `data` under `name`; its path.
    std::string dataFile(const std::string& name, const radio::RadioData& data) const {
        dir_.write(name, radio::dataFileText(data));
        return path(name);
    }

    RunResult run(const Arguments& args) const { return testkit::runZorvin(args, dir_.path()); }

    testkit::TestDirectory dir_;
};

const std::string listHeader =
    "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,BusyLockout,CtcssLockout,TxTimeOut,TxInhibit\r\n";

TEST_F(ChannelListCommandsTest, ExportThenImportProgramsAndPrintsTheSame) {
    testkit::RandomDataSets sets(31);
    // The rounds reuse the names a.dat, a.csv and b.dat, so each pass replaces the files of the
    // pass before.
    for (int i = 0; i < 8; ++i) {
        const std::string original = dataFile("a.dat", sets.next());
        const RunResult exported = run({"export", original, "-o", path("a.csv")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "");
        EXPECT_EQ(run({"export", original}).out, dir_.contents("a.csv"));  // standard output
        // The list carries the channels, while the common data has to come from somewhere else.
        // The original is therefore given as the base; without it the timers would fall back to
        // their start values and rows that use them could be refused.
        const RunResult imported =
            run({"import", path("a.csv"), "--base", original, "-o", path("b.dat")});
        ASSERT_EQ(imported.status, 0) << imported.err << dir_.contents("a.csv");
        EXPECT_EQ(imported.err, "");
        // Equality is measured by what would be programmed and what would be printed, not by
        // comparing the text of the two data files.
        for (const char* subcommand : {"image", "report"}) {
            const RunResult a = run({subcommand, original});
            EXPECT_EQ(a.status, 0) << a.err;
            // The round number is added to the failure text because the subcommand alone would not
            // tell which data set failed.
            EXPECT_EQ(run({subcommand, path("b.dat")}).out, a.out) << subcommand << " " << i;
        }
    }
}

TEST_F(ChannelListCommandsTest, ImportTellsEveryRefusalAndWritesNothing) {
    dir_.write("list.csv", listHeader +
                               "1,450.000000,,0.000000,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                               "6.25,off,off,off,off\r\n"
                               "2,450.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,"
                               "off,off,on,off\r\n"
                               "9,450.025000,,0.000000,Tone,69.3,88.5,023,NN,023,Tone->Tone,AM,"
                               "6.25,off,off,off,off\r\n");
    // The output file exists beforehand, so opening it for writing before the list has been
    // accepted would show as lost content.
    dir_.write("old.dat", "kept");
    const RunResult r = run({"import", path("list.csv"), "-o", path("old.dat")});
    EXPECT_EQ(r.status, 1);
    const std::string file = "zorvin import: " + path("list.csv") + ": ";
    EXPECT_EQ(r.err, file +
                         "line 2: Tone: TSQL-R (squelch closed by the tone) is not carried by "
                         "this radio\n" +
                         file +
                         "line 3: TxTimeOut: You cannot select Time Out Time while Time "
                         "Out Timer in COMMON DATA is off\n" +
                         file + "line 4: Location: '9' is no channel 1 to 8\n" + file +
                         "line 4: rToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n" +
                         file + "line 4: Mode: 'AM' is not carried: this radio has FM only\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir_.contents("old.dat"), "kept");
}

TEST_F(ChannelListCommandsTest, ImportTakesTheBandAndTheBase) {
    // Three columns and plain LF line ends are enough; the columns left out take their defaults.
    dir_.write("vhf.csv", "Location,Frequency,TxTimeOut\n4,146.52,on\n");
    radio::RadioData base = testkit::transferTestData();  // UHF, timers on
    const std::string basePath = dataFile("base.dat", base);

    const RunResult onBase =
        run({"import", path("vhf.csv"), "--base", basePath, "--band", "vhf", "-o", "-"});
    ASSERT_EQ(onBase.status, 0) << onBase.err;
    radio::RadioData expected = base;
    expected.band = radio::Band::Vhf;
    // A list replaces the whole set of channels. Those the base had and the list does not name
    // must come out empty, not keep their old contents.
    for (int n = 1; n <= radio::channelCount; ++n) expected.channel(n) = {};
    // With no Duplex or Offset column, the one frequency serves for both receiving and
    // transmitting.
    expected.channel(4) = {146.52, 146.52};
    expected.channel(4).txTimeOutEnabled = radio::Switch::On;
    EXPECT_EQ(onBase.out, radio::dataFileText(expected));

    // Without a base the timer is off, as at a new start, and the editor's rule refuses.
    const RunResult alone = run({"import", path("vhf.csv"), "-o", path("new.dat")});
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find("line 2: TxTimeOut: You cannot select Time Out Time"),
              std::string::npos)
        << alone.err;
    // The same list and base as in the accepted run, with just the band changed, so the refusal
    // can come from the band limits alone: 146.52 lies below 402.
    const RunResult wrongBand = run(
        {"import", path("vhf.csv"), "--base", basePath, "--band", "uhf", "-o", path("new.dat")});
    EXPECT_EQ(wrongBand.status, 1);
    EXPECT_NE(wrongBand.err.find("line 2: Frequency: RX frequency is out of range [402-512] MHz"),
              std::string::npos)
        << wrongBand.err;
    // Both refused runs named new.dat, so this one check covers the two of them.
    EXPECT_FALSE(fs::exists(path("new.dat")));
}

TEST_F(ChannelListCommandsTest, ExportRefusesWhatTheListCannotSay) {
    radio::RadioData data = testkit::transferTestData();
    // Seven decimals: rounded to the list's six it would read 450.000000, a different value, so
    // export refuses instead of rounding.
    data.channel(2).rxFrequency = 450.0000001;
    data.channel(3).rxToneIndex = 0;
    const std::string file = dataFile("a.dat", data);
    const RunResult r = run({"export", file, "-o", path("a.csv")});
    EXPECT_EQ(r.status, 1);
    // Both channels are reported in one run, in channel order.
    EXPECT_EQ(r.err, "zorvin export: " + file +
                         ": channel 2: RX frequency 450.0000001 has no exact text of six "
                         "decimals\nzorvin export: " +
                         file + ": channel 3: RX DCS code index 0 is not in the 104-code table\n");
    EXPECT_FALSE(fs::exists(path("a.csv")));
}

TEST_F(ChannelListCommandsTest, DiffPrintsTheDifferencesOfTwoFiles) {
    const radio::RadioData a = testkit::transferTestData();
    radio::RadioData b = a;
    const std::string first = dataFile("a.dat", a);
    // Status 0 means equal contents, even under two file names. Differences give 1, and a file
    // that cannot be read as data gives 2.
    EXPECT_EQ(run({"diff", first, dataFile("same.dat", b)}).status, 0);
    EXPECT_EQ(run({"diff", first, first}).out, "");

    // The lambdas capture nothing, so they convert to plain function pointers. A new case must
    // keep to that and work on its argument alone.
    const struct {
        const char* name;
        void (*change)(radio::RadioData&);
        std::string lines;
    } cases[] = {
        {"band", [](radio::RadioData& d) { d.band = radio::Band::Vhf; }, "Band: UHF -> VHF\n"},
        {"a timer", [](radio::RadioData& d) { d.common.txInhibitSeconds = 20; },
         "TX Inhibit Time: 10 -> 20\n"},
        {"a channel's items",
         [](radio::RadioData& d) {
             d.channel(3).txFrequency = 455.0125;
             d.channel(3).busyLockout = radio::Switch::On;
         },
         "channel 3: TX Frequency: 465.0125 -> 455.0125\nchannel 3: Busy Lockout: OFF -> ON\n"},
        {"a channel emptied", [](radio::RadioData& d) { d.channel(8) = {}; },
         "channel 8: RX Frequency: 511.9875 -> 0\n"},
    };
    for (const auto& c : cases) {
        // Starts again from the unchanged data, so that one case's change does not show up in the
        // next one's output.
        radio::RadioData changed = a;
        c.change(changed);
        const RunResult r = run({"diff", first, dataFile("b.dat", changed)});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, c.lines) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
    dir_.write("text.txt", "hello\n");
    const RunResult notData = run({"diff", first, path("text.txt")});
    // Status 2 and not 1, so that a script can tell a failed comparison from two files that
    // differ.
    EXPECT_EQ(notData.status, 2);
    EXPECT_EQ(notData.out, "");
}

TEST_F(ChannelListCommandsTest, WrongUsageExitsWithTwo) {
    const std::string file = dataFile("a.dat", testkit::transferTestData());
    const std::string list = path("a.csv");
    // A list with a header and no rows, present so that the import cases name an existing file and
    // fail on their arguments.
    dir_.write("a.csv", listHeader);
    const struct {
        Arguments args;
        std::string says;
    } cases[] = {
        {{"export"}, "zorvin export: missing FILE\n"},
        {{"export", file, file}, "zorvin export: unexpected argument"},
        {{"import", list}, "zorvin import: missing -o OUT.DAT\n"},
        {{"import", "-o", path("b.dat")}, "zorvin import: missing LIST\n"},
        {{"import", list, "-o", path("b.dat"), "--band", "hf"},
         "zorvin import: --band takes uhf or vhf, not hf\n"},
        {{"diff", file}, "zorvin diff: two data files are needed\n"},
        {{"diff", file, file, file}, "zorvin diff: unexpected argument"},
        {{"diff", "--wide", file, file}, "zorvin diff: unknown option '--wide'\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
        // rfind with position 0 tests for a prefix. Some cases stop at "unexpected argument"
        // because the argument that follows is a path that changes with the directory.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
    }
    EXPECT_FALSE(fs::exists(path("b.dat")));
}

TEST_F(ChannelListCommandsTest, HelpShowsEachWithAnExample) {
    for (const char* subcommand : {"export", "import", "diff", "verify"}) {
        const RunResult r = run({subcommand, "--help"});
        EXPECT_EQ(r.status, 0) << subcommand;
        EXPECT_EQ(r.out.rfind(std::string("Usage: zorvin ") + subcommand + " ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(std::string("Example: zorvin ") + subcommand + " "), std::string::npos)
            << r.out;
        // The newline and two spaces tie the match to the start of an entry in the general help,
        // and the space after the name keeps a longer name from matching.
        EXPECT_NE(run({"--help"}).out.find(std::string("\n  ") + subcommand + " "),
                  std::string::npos)
            << subcommand;
    }
}

}  // namespace
