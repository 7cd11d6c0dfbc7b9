// The report subcommand of the real binary: arguments, exit status, output.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "radio/data_file.h"
#include "radio/radio_data.h"

namespace {

namespace fs = std::filesystem;

using Result = testkit::RunResult;
using Arguments = std::vector<std::string>;

// The tests write small data files into a fresh test directory, run zorvin there and judge the run
// by its exit status, standard output, standard error and the files it leaves behind. The status
// tells the kinds of failure apart: 1 for input or output that cannot be used, 2 for a malformed
// command line. Valid input comes from sampleData through dataFileText, so these tests lean on the
// library's own writer for their good files.
class ReportCommandTest : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void writeFile(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the binary starts; binary mode keeps each \r\n as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the binary in the test directory with the arguments.
    Result run(const Arguments& args) const { return testkit::runZorvin(args, dir_.path()); }

    testkit::TestDirectory dir_;
};

radio::RadioData sampleData() {
    radio::RadioData d;
    d.band = radio::Band::Vhf;
    // Channel 2 receives on 150.5 with a CTCSS tone and transmits on 151.25 without one; the rest
    // of the data keeps its defaults.
    d.channel(2) = {150.5, 151.25, radio::ToneType::Ctcss, radio::ToneType::NoTone, 12, 1, 2, 1,
                    1,     1};
    return d;
}

TEST_F(ReportCommandTest, WritesTheReportLinesToStandardOutput) {
    writeFile("a.dat", radio::dataFileText(sampleData()));
    Result r = run({"report", path("a.dat")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Searching backwards from position 0 can match only there, so a result of 0 means that the
    // output starts with this text.
    EXPECT_EQ(
        r.out.rfind("                  ************ ZORVIN V ************\n\n\n     Battery", 0),
        0u)
        << r.out;
    EXPECT_NE(r.out.find("\n     Channel 2 :\n\n         RX Frequency  : 150.5000\n"
                         "         RX CTCSS Tone : 100.0\n"
                         "         TX Frequency  : 151.2500\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    EXPECT_EQ(r.out.back(), '\n');
    // Heading, battery save, timer, (2, none) and the empty block: 2 + 2 + 1 + 11 + 11 lines.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 27);
}

TEST_F(ReportCommandTest, NameAndOutputFile) {
    writeFile("a.dat", radio::dataFileText(sampleData()));
    Result toStdout = run({"report", path("a.dat"), "--name", "RADIO1.DAT", "-o", "-"});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out.rfind("                    FILE NAME: RADIO1.DAT\n\n      ", 0), 0u);

    // The options come before the file here and after it above. Both orders must give the same
    // bytes, so the first run's output serves as the expected content.
    Result toFile = run({"report", "-o", path("out.txt"), "--name", "RADIO1.DAT", path("a.dat")});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(path("out.txt")), toStdout.out);
}

TEST_F(ReportCommandTest, FailuresExitWithOne) {
    writeFile("lower.dat", "zorvina\r\n 1 \r\n");
    writeFile("empty.dat", "");
    for (const char* name : {"lower.dat", "empty.dat"}) {
        // Naming an output file lets the test show that a refused input leaves none behind.
        Result r = run({"report", path(name), "-o", path("out.txt")});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.err,
                  "zorvin report: " + path(name) + ": This is not data file of ZORVIN radio\n")
            << name;
        EXPECT_FALSE(fs::exists(path("out.txt"))) << name;
    }
    Result missing = run({"report", path("missing.dat")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.dat"), std::string::npos) << missing.err;

    writeFile("a.dat", radio::dataFileText(sampleData()));
    // The parent directory no/such does not exist, so the output file cannot be created although
    // the input is good.
    Result unwritable = run({"report", path("a.dat"), "-o", path("no/such/dir")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("no/such/dir"), std::string::npos) << unwritable.err;
}

TEST_F(ReportCommandTest, WrongUsageExitsWithTwo) {
    writeFile("a.dat", radio::dataFileText(sampleData()));
    const std::string file = path("a.dat");
    for (const Arguments& args : std::vector<Arguments>{{"report"},
                                                        {"report", file, file},
                                                        {"report", file, "--bogus"},
                                                        {"report", file, "-o"},
                                                        {"report", file, "--name"}}) {
        Result r = run(args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
        // One line saying what was wrong, then where to look.
        const std::string tryLine = "\nTry 'zorvin report --help'.\n";
        // The first newline must be the one that opens tryLine, which leaves exactly one line
        // before it. tryLine has 29 characters, so after a 40-character message the text is 69
        // long and its first newline is at 40.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - tryLine.size()) << r.err;
        EXPECT_TRUE(r.err.ends_with(tryLine)) << r.err;
        EXPECT_EQ(r.out, "") << testing::PrintToString(args);
    }
}

TEST_F(ReportCommandTest, Help) {
    Result r = run({"report", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: zorvin report FILE.DAT [--name NAME] [-o OUT]\n", 0), 0u);
}

}  // namespace
