// The export, import and diff subcommands of the real binary: small files,
// the round trips of a data file through a list (and through CHIRP's
// open-and-save), and lists far beyond the size of a data file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/random_data_set.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "platform/file_system.h"
#include "radio/csv.h"
#include "radio/data_file.h"
#include "radio/number_text.h"
#include "radio/radio_data.h"

namespace {

namespace fs = std::filesystem;

using testkit::RunResult;
using Arguments = std::vector<std::string>;

// Runs the built program as a separate process for each step and judges it by exit status,
// standard output and standard error. Across these tests status 0 is success, 1 is refused content
// or, for diff, a difference found, and 2 is wrong usage or, for diff, an input that is no data
// file. Input files go in through dir_ and results are read back from it, so a test can also check
// that a refused run left no output file.
class ChannelListCommandsTest : public testing::Test {
  protected:
    // The program's messages repeat the file name as it was given on the command line, so a test
    // that compares a whole message must pass path(name) and expect the same text.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a data file of `data` under `name`; its path.
    std::string dataFile(const std::string& name, const radio::RadioData& data) const {
        // The text comes from radio::dataFileText, which the tests also use for their expected
        // output. That is why a file written by import can be compared with it byte for byte.
        dir_.write(name, radio::dataFileText(data));
        return path(name);
    }

    RunResult run(const Arguments& args) const { return testkit::runZorvin(args, dir_.path()); }
    // A bash script in the test directory, with $Z the program under test.
    RunResult shell(const std::string& script, const Arguments& args = {}) const {
        // With pipefail a pipeline fails when one of its commands fails. Without it the status
        // would be that of the last command, diff, and a failing export or import before it could
        // go unnoticed. The word "bash" after the script becomes $0, so the first of args is $1.
        Arguments all{"-c", "set -o pipefail; Z='" + std::string(ZORVIN_BINARY) + "'; " + script,
                      "bash"};
        all.insert(all.end(), args.begin(), args.end());
        return testkit::runBinary("/bin/bash", all, dir_.path());
    }

    // googletest builds a new fixture object for each test, so each test works with a dir_ object
    // of its own.
    testkit::TestDirectory dir_;
};

// The 17 columns in the order that hand-written rows must follow: 13 of the list format, then the
// radio's four switches. Name, Skip, Power and Comment are left out, which import accepts.
const std::string listHeader =
    "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,BusyLockout,CtcssLockout,TxTimeOut,TxInhibit\r\n";

// CHIRP's current layout, as its CSV driver writes a list.
const std::vector<std::string> chirpColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// A list as CHIRP's CSV driver gives it back when it has opened and saved it:
// CHIRP's own columns in its layout, the ones it does not know (this radio's
// four) dropped, CHIRP's default Power (50W) where the list has none, the
// D-STAR columns empty. The values export writes are already in CHIRP's own
// formats (six decimals, "%.1f", "%03i", "%.2f"), so they stay as they are;
// this was checked byte for byte against CHIRP's driver (generic_csv.py of
// 2026-08-18), and TheTripThroughChirpItself repeats it where CHIRP's source
// is at hand.
std::string chirpOpenAndSave(const std::string& list) {
    // Record 0 is the header and the data rows start at record 1. The function returns a value, so
    // it has to use EXPECT: googletest's ASSERT macros work only in functions that return void.
    const radio::CsvText text = radio::readCsv(list);
    EXPECT_FALSE(text.error);
    if (text.records.empty()) return "";
    // Maps each column name to its place in this list, so the order of the exported columns does
    // not matter here.
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < text.records[0].fields.size(); ++i)
        columns[text.records[0].fields[i]] = i;
    std::string saved = radio::csvRecordText(chirpColumns);
    for (std::size_t r = 1; r < text.records.size(); ++r) {
        std::vector<std::string> fields;
        // The loop walks CHIRP's columns and not the list's, so a column such as BusyLockout is
        // dropped simply because it is never asked for.
        for (const std::string& column : chirpColumns) {
            const auto it = columns.find(column);
            // The list's own cell comes first, even when it is empty. The 50W default applies only
            // when the list has no Power column at all. A row must have as many cells as the
            // header, because the index is taken from the header.
            fields.push_back(it != columns.end() ? text.records[r].fields[it->second]
                             : column == "Power" ? "50W"
                                                 : "");
        }
        saved += radio::csvRecordText(fields);
    }
    return saved;
}

TEST_F(ChannelListCommandsTest, ExportThenImportProgramsAndPrintsTheSame) {
    testkit::RandomDataSets sets(31);
    for (int i = 0; i < 8; ++i) {
        const std::string original = dataFile("a.dat", sets.next());
        const RunResult exported = run({"export", original, "-o", path("a.csv")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "");
        // The same export without -o must print exactly the bytes that went to the file, while the
        // run with -o printed nothing.
        EXPECT_EQ(run({"export", original}).out, dir_.contents("a.csv"));  // standard output
        const RunResult imported =
            run({"import", path("a.csv"), "--base", original, "-o", path("b.dat")});
        ASSERT_EQ(imported.status, 0) << imported.err << dir_.contents("a.csv");
        EXPECT_EQ(imported.err, "");
        // Compares what the two data files lead to rather than their text. The status of the first
        // run is checked because two failed runs could both print nothing and so look equal.
        for (const char* subcommand : {"image", "report"}) {
            const RunResult a = run({subcommand, original});
            EXPECT_EQ(a.status, 0) << a.err;
            EXPECT_EQ(run({subcommand, path("b.dat")}).out, a.out) << subcommand << " " << i;
        }
    }
}

// Export, import with the data file as the base, and the data file again:
// every item alike, the settings of empty channels too.
TEST_F(ChannelListCommandsTest, ARoundTripGivesTheDataFileBack) {
    testkit::RandomDataSets sets(2026);
    for (int i = 0; i < 60; ++i) {
        const std::string file = dataFile("x.dat", sets.next());
        // The three commands are joined by pipes: export writes the list to standard output,
        // import reads it as "-" and writes the data file to "-", and diff compares the original
        // with its standard input. "$1" is the data file, used as source, as base and as
        // reference.
        const RunResult trip = shell(
            "\"$Z\" export \"$1\" | \"$Z\" import - --base \"$1\" -o - | \"$Z\" diff \"$1\" -",
            {file});
        // Status 0 means that export and import succeeded and that diff found no difference. On a
        // failure trip.out holds the lines diff printed, so the message shows which item changed.
        ASSERT_EQ(trip.status, 0) << i << "\n" << trip.out << trip.err << dir_.contents("x.dat");
        EXPECT_EQ(trip.err, "") << i;
    }
}

// The same through CHIRP's open-and-save, which drops this radio's switches:
// they come back from the base, and only from it.
TEST_F(ChannelListCommandsTest, ARoundTripThroughChirpGetsTheSwitchesFromTheBase) {
    testkit::RandomDataSets sets(4460);
    // The check inside the loop is skipped for sets that cannot show a loss. This flag, tested
    // after the loop, makes sure that at least one set did show it, so the test cannot pass by
    // skipping them all.
    bool lostWithoutBase = false;
    for (int i = 0; i < 30; ++i) {
        const std::string file = dataFile("x.dat", sets.next());
        const RunResult exported = run({"export", file});
        ASSERT_EQ(exported.status, 0) << exported.err;
        dir_.write("chirp.csv", chirpOpenAndSave(exported.out));
        // Makes sure the switch columns are really gone. If they were still in the list, the round
        // trip below would succeed without taking anything from the base.
        ASSERT_EQ(dir_.contents("chirp.csv").find("BusyLockout"), std::string::npos);
        const RunResult trip =
            shell("\"$Z\" import chirp.csv --base \"$1\" -o - | \"$Z\" diff \"$1\" -", {file});
        EXPECT_EQ(trip.status, 0) << i << "\n" << trip.out << trip.err << exported.out;
        EXPECT_EQ(trip.err, "") << i;
        // Without the base every switch that was on comes back off.
        const RunResult alone = shell("\"$Z\" import chirp.csv -o new.dat", {});
        // Import without a base may refuse a random set, so its status is a condition here and not
        // an expectation. The search for ",on" picks the sets with a switch turned on, since only
        // those have something to lose.
        if (alone.status == 0 && exported.out.find(",on") != std::string::npos) {
            const RunResult diff = run({"diff", file, path("new.dat")});
            EXPECT_EQ(diff.status, 1) << i;
            // Or-ed with the earlier value, so one set that shows the loss is enough and later
            // sets cannot clear it.
            lostWithoutBase =
                lostWithoutBase || diff.out.find(": ON -> OFF\n") != std::string::npos;
        }
    }
    EXPECT_TRUE(lostWithoutBase);
}

// Where CHIRP's source is at hand (ZORVIN_CHIRP_SOURCE names the directory
// that holds its package "chirp"), the trip through CHIRP itself: its CSV
// driver opens each exported list and saves it, which gives what
// chirpOpenAndSave gives, and import with the base gives the data file back.
TEST_F(ChannelListCommandsTest, TheTripThroughChirpItself) {
    const char* source = std::getenv("ZORVIN_CHIRP_SOURCE");
    // An empty variable counts as unset. The test is then reported as skipped, not as passed.
    if (source == nullptr || *source == '\0') GTEST_SKIP() << "ZORVIN_CHIRP_SOURCE is not set";
    // With "python3 -c" sys.argv[0] is "-c", so the three words after the script are argv[1], the
    // source directory, argv[2], the list to open, and argv[3], the file to save. Inserting the
    // directory at place 0 makes this chirp package win over an installed one.
    const std::string script =
        "import sys; sys.path.insert(0, sys.argv[1]); "
        "from chirp.drivers import generic_csv; "
        "generic_csv.CSVRadio(sys.argv[2]).save(sys.argv[3])";
    testkit::RandomDataSets sets(8818);
    for (int i = 0; i < 40; ++i) {
        const std::string file = dataFile("x.dat", sets.next());
        ASSERT_EQ(run({"export", file, "-o", path("x.csv")}).status, 0);
        const RunResult chirp = testkit::runBinary(
            "/usr/bin/env", {"python3", "-c", script, source, path("x.csv"), path("chirp.csv")},
            dir_.path());
        ASSERT_EQ(chirp.status, 0) << chirp.err;
        // Holds the imitation to the real driver byte for byte. The other tests rely on
        // chirpOpenAndSave, so if this line fails after a change in CHIRP, that function is the
        // one to look at.
        EXPECT_EQ(dir_.contents("chirp.csv"), chirpOpenAndSave(dir_.contents("x.csv"))) << i;
        const RunResult trip =
            shell("\"$Z\" import chirp.csv --base \"$1\" -o - | \"$Z\" diff \"$1\" -", {file});
        EXPECT_EQ(trip.status, 0) << i << "\n" << trip.out << trip.err;
    }
}

TEST_F(ChannelListCommandsTest, OnlyTheBaseBringsBackTheSwitchesChirpDrops) {
    const radio::RadioData data = testkit::transferTestData();  // switches on, timer on
    const std::string file = dataFile("fleet.dat", data);
    const RunResult exported = run({"export", file});
    ASSERT_EQ(exported.status, 0) << exported.err;
    dir_.write("chirp.csv", chirpOpenAndSave(exported.out));

    const RunResult withBase = run({"import", path("chirp.csv"), "--base", file, "-o", "-"});
    ASSERT_EQ(withBase.status, 0) << withBase.err;
    // Compares the whole text, which is stricter than asking diff: the settings common to all
    // channels, which no list carries, must have come from the base too.
    EXPECT_EQ(withBase.out, radio::dataFileText(data));

    // Without it the timer is off and a time-out switch cannot be on: the
    // switches are off and the list is taken, which is what the issue found.
    const RunResult alone = run({"import", path("chirp.csv"), "-o", path("new.dat")});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const RunResult diff = run({"diff", file, path("new.dat")});
    EXPECT_EQ(diff.status, 1);
    // The common settings come first, then the channels in order. A list holds no common settings,
    // so without a base they take their start values. Numbers below one are printed without a
    // leading zero, as in "2 -> .5".
    EXPECT_EQ(diff.out,
              "Battery Save: ON -> OFF\nTime Out Timer: ON -> OFF\nTX Time Out Time: 2 -> .5\n"
              "TX Inhibit Time: 10 -> 6\n"
              "channel 1: Busy Lockout: ON -> OFF\nchannel 1: TX time out time: ON -> OFF\n"
              "channel 3: CTCSS Lockout: ON -> OFF\nchannel 3: TX inhibit time: ON -> OFF\n");
}

// A data file that holds what import refuses, or takes otherwise, is still
// written exactly, with a warning for each such channel and its rule.
TEST_F(ChannelListCommandsTest, ExportWarnsOfWhatImportWillNotTakeBack) {
    radio::RadioData data = testkit::transferTestData();
    data.common.timeOutTimer = radio::Switch::Off;        // channels 1 and 3 keep switches on
    data.channel(3).txToneType = radio::ToneType::Ctcss;  // beside the RX DCS code
    // Tone indices count from 1. Index 12 is 100.0 Hz and index 30, used for channel 8 below, is
    // 186.2 Hz; both show up again in the rows expected further down.
    data.channel(3).txToneIndex = 12;
    data.channel(8).txToneType = radio::ToneType::Ctcss;  // no TX frequency
    data.channel(8).txToneIndex = 30;
    const std::string file = dataFile("odd.dat", data);
    const RunResult r = run({"export", file, "-o", path("odd.csv")});
    // A warning does not make export fail: the list is written and the status stays 0.
    EXPECT_EQ(r.status, 0);
    const std::string at = "zorvin export: " + file + ": ";
    // The warnings follow channel order, and channel 3 has two: first the mixed tones, then the
    // switch that needs the timer. The wording tells the outcomes apart, since import refuses
    // channels 1 and 3 but takes channel 8 without its tone.
    EXPECT_EQ(r.err,
              at +
                  "channel 1: warning: You cannot select Time Out Time while Time Out Timer in "
                  "COMMON DATA is off; import refuses it with this file as --base\n" +
                  at +
                  "channel 3: warning: a CTCSS tone beside a DCS code on one channel, which this "
                  "radio cannot carry; import refuses it\n" +
                  at +
                  "channel 3: warning: You cannot select Inhibit Time while Time Out Timer in "
                  "COMMON DATA is off; import refuses it with this file as --base\n" +
                  at +
                  "channel 8: warning: You cannot select TX tone while TX frequency equals zero; "
                  "import takes no TX tone on a row with Duplex off\n");
    // Written exactly all the same.
    const std::string list = dir_.contents("odd.csv");
    // The leading "\r\n" ties the match to the start of a row. The empty cells are Name, Duplex,
    // Skip and Comment, and the last four are the switches: Busy Lockout on, CTCSS Lockout off,
    // time-out on, inhibit off.
    EXPECT_NE(list.find("\r\n1,,450.000000,,0.000000,TSQL,100.0,100.0,023,NN,023,Tone->Tone,FM,"
                        "6.25,,,on,off,on,off\r\n"),
              std::string::npos)
        << list;
    // Channel 3 receives on 460.0125 and sends on 465.0125, hence "+" and 5.000000. It sends a
    // CTCSS tone and expects a DCS code, hence Tone->DTCS. In the polarity NR the second letter
    // belongs to the receive side.
    EXPECT_NE(list.find("\r\n3,,460.012500,+,5.000000,Cross,100.0,100.0,122,NR,122,Tone->DTCS,"),
              std::string::npos)
        << list;
    // A channel with no TX frequency is written with Duplex off, yet its TX tone still appears in
    // the row.
    EXPECT_NE(list.find("\r\n8,,511.987500,off,0.000000,Tone,186.2,186.2,"), std::string::npos)
        << list;
    // The odd file is its own base here, so the timer is off in the base as well and the switch of
    // channel 1 is refused just as export warned.
    const RunResult back = run({"import", path("odd.csv"), "--base", file, "-o", path("b.dat")});
    EXPECT_EQ(back.status, 1);
    EXPECT_NE(back.err.find("line 2: TxTimeOut: You cannot select Time Out Time"),
              std::string::npos)
        << back.err;
    EXPECT_NE(back.err.find("line 3: CrossMode: Tone->DTCS is not carried"), std::string::npos)
        << back.err;
    EXPECT_EQ(back.err.find("line 4:"), std::string::npos) << back.err;  // channel 8 is taken
}

// The list of issue 20 that was cut at 64 KiB: a cell of 70 kB before the last rows.
TEST_F(ChannelListCommandsTest, AListWithAHugeCellImportsEveryRow) {
    // The cell opens with a quote and is closed after the loop. Inside it a doubled quote stands
    // for one quote character and a line feed is part of the text, so a reader that splits at line
    // ends would break this row apart.
    std::string comment = "\"";
    while (comment.size() < 70'000) comment += "a long comment, \"\"quoted\"\"\nover lines; ";
    comment += "\"";
    std::string list =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment\r\n";
    // The expected result starts from the reset state because import runs without --base here.
    radio::RadioData expected;
    radio::SessionState session;
    radio::resetRadioData(expected, session);
    for (int n = 1; n <= radio::channelCount; ++n) {
        // The frequency is kept in whole hertz so that no rounding creeps into the steps: channel
        // 1 is 446006250 and channel 8 is 446006250 + 7 * 12500 = 446093750. The text then gets
        // its six decimals from the integer, giving 446.093750.
        const long long hz = 446'006'250 + (n - 1) * 12'500;  // PMR446 channel n
        const std::string mhz = radio::fixedDecimalText(hz, 6);
        expected.channel(n) = {hz / 1e6, hz / 1e6};
        // The cell beside an empty Duplex holds 0.600000 and the tone cells are filled beside an
        // empty Tone. Import must ignore both, since the expected channel has equal frequencies
        // and no tone. The huge cell sits in row 5, so rows 6 to 8 come after it.
        list += std::to_string(n) + ",PMR," + mhz + ",,0.600000,,88.5,88.5,023,NN,023," +
                "Tone->Tone,NFM,6.25,,0.5W," + (n == 5 ? comment : "") + "\r\n";
    }
    dir_.write("long.csv", list);
    ASSERT_GT(list.size(), 70'000u);
    // Checks the test's own input: were row 6 to start before byte 65536, the list would no longer
    // show whether the text behind that point is read.
    ASSERT_GT(list.find("\r\n6,"), 65'536u);  // the last three rows beyond 64 KiB
    const RunResult fromFile = run({"import", path("long.csv"), "--nfm-as-fm", "-o", "-"});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, radio::dataFileText(expected));
    // The same list through standard input, which must give the same bytes as reading it by name.
    const RunResult fromInput = shell("\"$Z\" import - --nfm-as-fm -o - < long.csv");
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
}

// Every file is read whole, or refused naming its size and the limit.
TEST_F(ChannelListCommandsTest, AFileOverTheReadLimitIsRefusedWithNothingWritten) {
    // These rows stop after the frequency although the header has a third column, so the test also
    // relies on import taking rows shorter than the header.
    const std::string rows = "1,446.006250\r\n2,446.018750\r\n";
    std::string list = "Location,Frequency,Comment\r\n" + rows + "3,446.031250,\"";
    const std::size_t limit = platform::maxReadSize;
    // The 3 is room for the closing quote, the carriage return and the line feed, so the list ends
    // exactly on the limit. A file of that size must still be accepted.
    list += std::string(limit - list.size() - 3, 'x') + "\"\r\n";
    ASSERT_EQ(list.size(), limit);
    dir_.write("limit.csv", list);
    const RunResult atLimit = run({"import", path("limit.csv"), "-o", path("limit.dat")});
    EXPECT_EQ(atLimit.status, 0) << atLimit.err;
    EXPECT_EQ(atLimit.err, "");

    // The added row is 14 bytes long, which gives the size in the message: 16777216 + 14 =
    // 16777230. A change to this row changes that number.
    dir_.write("over.csv", list + "4,446.043750\r\n");
    // An output file that already exists must survive a refused import with its old content.
    dir_.write("old.dat", "kept");
    const std::string says =
        "16777230 bytes, more than the limit of 16777216 bytes (16 MiB) of a file read\n";
    const RunResult over = run({"import", path("over.csv"), "-o", path("old.dat")});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "zorvin import: " + path("over.csv") + ": " + says);
    EXPECT_EQ(dir_.contents("old.dat"), "kept");
    // Input from a pipe or redirection has no file name, so the message says "standard input"
    // instead, with the same size and limit.
    const RunResult input = shell("\"$Z\" import - -o new.dat < over.csv");
    EXPECT_EQ(input.status, 1);
    EXPECT_EQ(input.err, "zorvin import: standard input: " + says);
    EXPECT_FALSE(fs::exists(path("new.dat")));

    // A data file too.
    dir_.write("big.dat",
               radio::dataFileText(testkit::transferTestData()) + std::string(limit, ' '));
    // The spaces alone fill the limit, so the data text in front of them puts the file over it.
    // The size in the message depends on that text and is therefore taken from the file.
    const RunResult data = run({"export", path("big.dat"), "-o", path("big.csv")});
    EXPECT_EQ(data.status, 1);
    EXPECT_EQ(data.err, "zorvin export: " + path("big.dat") + ": " +
                            std::to_string(dir_.contents("big.dat").size()) +
                            " bytes, more than the limit of 16777216 bytes (16 MiB) of a file "
                            "read\n");
    EXPECT_FALSE(fs::exists(path("big.csv")));
}

TEST_F(ChannelListCommandsTest, ImportTellsEveryRefusalAndWritesNothing) {
    dir_.write("list.csv", listHeader +
                               "1,450.000000,,0.000000,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                               "6.25,off,off,off,off\r\n"
                               "2,450.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,"
                               "off,off,on,off\r\n"
                               "9,450.025000,,0.000000,Tone,69.3,88.5,023,NN,023,Tone->Tone,AM,"
                               "6.25,off,off,off,off\r\n");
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
                         file +
                         "line 4: Location: '9' is no channel 1 to 8; --renumber makes the rows "
                         "channels 1, 2, ... in file order\n" +
                         file +
                         "line 4: rToneFreq: '69.3' is not one of the radio's 38 CTCSS tones\n" +
                         file + "line 4: Mode: 'AM' is not carried: this radio has FM only\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir_.contents("old.dat"), "kept");
}

TEST_F(ChannelListCommandsTest, ImportTakesTheBandAndTheBase) {
    // A minimal list: three columns, plain line feeds and a frequency with two decimals. Import
    // does not insist on the layout that export writes.
    dir_.write("vhf.csv", "Location,Frequency,TxTimeOut\n4,146.52,on\n");
    radio::RadioData base = testkit::transferTestData();  // UHF, timers on
    const std::string basePath = dataFile("base.dat", base);

    const RunResult onBase =
        run({"import", path("vhf.csv"), "--base", basePath, "--band", "vhf", "-o", "-"});
    ASSERT_EQ(onBase.status, 0) << onBase.err;
    radio::RadioData expected = base;
    expected.band = radio::Band::Vhf;
    // A list replaces the channels as a whole. The base's channels that have no row become empty
    // and do not stay, while its common settings are kept.
    for (int n = 1; n <= radio::channelCount; ++n) expected.channel(n) = {};
    expected.channel(4) = {146.52, 146.52};
    expected.channel(4).txTimeOutEnabled = radio::Switch::On;
    EXPECT_EQ(onBase.out, radio::dataFileText(expected));

    // Without a base the timer is off, as at a new start, and the editor's rule refuses.
    const RunResult alone = run({"import", path("vhf.csv"), "-o", path("new.dat")});
    EXPECT_EQ(alone.status, 1);
    EXPECT_NE(alone.err.find("line 2: TxTimeOut: You cannot select Time Out Time"),
              std::string::npos)
        << alone.err;
    // The band given on the command line sets the range that frequencies are checked against, so
    // 146.52 is refused as UHF although the base would allow the time-out switch.
    const RunResult wrongBand = run(
        {"import", path("vhf.csv"), "--base", basePath, "--band", "uhf", "-o", path("new.dat")});
    EXPECT_EQ(wrongBand.status, 1);
    EXPECT_NE(wrongBand.err.find("line 2: Frequency: RX frequency is out of range [402-512] MHz"),
              std::string::npos)
        << wrongBand.err;
    EXPECT_FALSE(fs::exists(path("new.dat")));
}

TEST_F(ChannelListCommandsTest, ExportRefusesWhatTheListCannotSay) {
    radio::RadioData data = testkit::transferTestData();
    // The value needs seven decimals, and the list has six. Export refuses it, as 450.000000 would
    // be a different frequency.
    data.channel(2).rxFrequency = 450.0000001;
    // Tone indices start at 1, so 0 names no code. Channel 3 uses DCS on receive, hence the DCS
    // wording of the message.
    data.channel(3).rxToneIndex = 0;
    const std::string file = dataFile("a.dat", data);
    const RunResult r = run({"export", file, "-o", path("a.csv")});
    EXPECT_EQ(r.status, 1);
    // Both faults are told in one run, and no list is written for the sound channels either.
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
    EXPECT_EQ(run({"diff", first, dataFile("same.dat", b)}).status, 0);
    EXPECT_EQ(run({"diff", first, first}).out, "");

    // Each case changes a copy of the first data set and gives the complete output expected from
    // diff. The lambdas capture nothing, which lets them convert to a plain function pointer.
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
        // A fresh copy for each case, so that one change does not carry over into the next. The
        // emptied channel 8 gives a single line because its other items already equal those of an
        // empty channel.
        radio::RadioData changed = a;
        c.change(changed);
        const RunResult r = run({"diff", first, dataFile("b.dat", changed)});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, c.lines) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
    dir_.write("text.txt", "hello\n");
    const RunResult notData = run({"diff", first, path("text.txt")});
    // Status 2 sets an unreadable input apart from status 1, which means that both files were read
    // and differ.
    EXPECT_EQ(notData.status, 2);
    EXPECT_EQ(notData.out, "");
}

TEST_F(ChannelListCommandsTest, WrongUsageExitsWithTwo) {
    const std::string file = dataFile("a.dat", testkit::transferTestData());
    const std::string list = path("a.csv");
    // The list exists, so a complaint in the cases below cannot come from a missing file.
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
        // rfind with position 0 looks at the start of the text only, so this means "begins with".
        // Expected texts without a line feed at the end leave the rest of the message open.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << testing::PrintToString(c.args) << "\n" << r.err;
        EXPECT_EQ(r.out, "") << testing::PrintToString(c.args);
    }
    EXPECT_FALSE(fs::exists(path("b.dat")));
}

TEST_F(ChannelListCommandsTest, HelpShowsEachWithAnExample) {
    for (const char* subcommand : {"export", "import", "diff", "verify"}) {
        const RunResult r = run({subcommand, "--help"});
        EXPECT_EQ(r.status, 0) << subcommand;
        // The usage line must be the very first text of the help, while the example may stand
        // anywhere in it.
        EXPECT_EQ(r.out.rfind(std::string("Usage: zorvin ") + subcommand + " ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find(std::string("Example: zorvin ") + subcommand + " "), std::string::npos)
            << r.out;
        // In the general help a subcommand starts its own line after two spaces, so a mention of
        // the word within a sentence does not count.
        EXPECT_NE(run({"--help"}).out.find(std::string("\n  ") + subcommand + " "),
                  std::string::npos)
            << subcommand;
    }
}

}  // namespace
