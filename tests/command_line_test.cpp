// The conventions that the program and every subcommand share, run as the
// real binary: wrong usage in one line and a pointer to the help, the help
// on standard output, every message in the form "zorvin SUBCOMMAND: FILE:
// message", and "-" for standard input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/test_directory.h"
#include "radio/data_file.h"
#include "radio/programming_check.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace {

using testkit::RunResult;
using Arguments = std::vector<std::string>;

// Every test starts from a fresh fixture whose new directory holds two input files: a.dat, a valid
// data file, and not.dat, six bytes of plain text that each subcommand must refuse. The tests run
// the built program on them and compare exit status, standard output and standard error, mostly to
// the letter, so a changed word in a message has to be changed here too. The fixture keeps data_
// as well, so that a test can compute the bytes expected for a.dat.
class CommandLineTest : public testing::Test {
  protected:
    CommandLineTest() {
        radio::SessionState session;
        radio::resetRadioData(data_, session);
        // After the reset no channel is programmed, and the image subcommand refuses such data.
        // One channel with a frequency makes a.dat usable.
        data_.channel(1).rxFrequency = data_.channel(1).txFrequency = 450.0;
        dir_.write("a.dat", radio::dataFileText(data_));
        dir_.write("not.dat", "hello\n");
    }

    RunResult zorvin(const Arguments& args) { return testkit::runZorvin(args, dir_.path()); }

    // The program with standard input from the file `input`.
    RunResult zorvinReading(const std::string& input, const std::string& arguments) {
        // The shell is needed only for the redirection. The program's path goes in as $0, so
        // quoting protects any spaces in it, while the arguments and the input name are pasted
        // into the script and split by the shell; callers must pass plain words. "image - -o -"
        // with a.dat becomes: "$0" image - -o - < a.dat.
        return testkit::runBinary(
            "/bin/sh", {"-c", "\"$0\" " + arguments + " < " + input, ZORVIN_BINARY}, dir_.path());
    }

    radio::RadioData data_;
    testkit::TestDirectory dir_;
};

TEST_F(CommandLineTest, WrongUsageIsOneLineAndWhereToLook) {
    // The texts are exact. A fault found before a subcommand is known points to the general help,
    // a later one to that subcommand's help. The two spellings --com1=sim and --com1 sim count as
    // the same option, so mixing them is "given twice".
    const struct {
        Arguments args;
        const char* err;
    } cases[] = {
        {{"--bogus"}, "zorvin: unknown option '--bogus'\nTry 'zorvin --help'.\n"},
        {{"frobnicate"}, "zorvin: unknown command 'frobnicate'\nTry 'zorvin --help'.\n"},
        {{"-"}, "zorvin: unknown command '-'\nTry 'zorvin --help'.\n"},
        {{"--com1"}, "zorvin: option '--com1' needs a value\nTry 'zorvin --help'.\n"},
        {{"--com1=sim", "--com1", "sim"},
         "zorvin: option '--com1' given twice\nTry 'zorvin --help'.\n"},
        {{"--printer", "file:x", "report", "a.dat"},
         "zorvin: option '--printer' is for the full-screen program, not for 'report'\n"
         "Try 'zorvin --help'.\n"},
        {{"image"}, "zorvin image: missing FILE\nTry 'zorvin image --help'.\n"},
        {{"image", "a.dat", "--com1", "sim"},
         "zorvin image: unknown option '--com1'\nTry 'zorvin image --help'.\n"},
        {{"decode", "a.dat"}, "zorvin decode: missing -o OUT.DAT\nTry 'zorvin decode --help'.\n"},
        {{"report", "a.dat", "--name"},
         "zorvin report: option '--name' needs a value\nTry 'zorvin report --help'.\n"},
        {{"program", "a.dat"},
         "zorvin program: missing --port DEVICE\nTry 'zorvin program --help'.\n"},
        {{"read", "--port=sim", "x.dat"},
         "zorvin read: unexpected argument 'x.dat'\nTry 'zorvin read --help'.\n"},
        {{"ports", "/dev/ttyS0"},
         "zorvin ports: unexpected argument '/dev/ttyS0'\nTry 'zorvin ports --help'.\n"},
        {{"ports", "--port", "sim"},
         "zorvin ports: unknown option '--port'\nTry 'zorvin ports --help'.\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = zorvin(c.args);
        // Status 2 is kept for wrong usage; a file or device that fails gives 1, as the message
        // test below expects.
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "") << testing::PrintToString(c.args);
    }
}

TEST_F(CommandLineTest, HelpOfEveryCommandOnStandardOutput) {
    // Help wins over an incomplete command line: decode has no -o here and report has no file, yet
    // neither is reported as missing.
    const struct {
        Arguments args;
        const char* usage;
    } cases[] = {
        {{"--help"}, "Usage: zorvin [--com1 DEVICE]"},
        {{"-h"}, "Usage: zorvin [--com1 DEVICE]"},
        {{"--com1", "sim", "--help"}, "Usage: zorvin [--com1 DEVICE]"},
        {{"image", "-h"}, "Usage: zorvin image FILE.DAT"},
        {{"decode", "x", "--help"}, "Usage: zorvin decode WIRE.BIN"},
        {{"report", "--name", "N", "-h"}, "Usage: zorvin report FILE.DAT"},
        {{"program", "-h"}, "Usage: zorvin program FILE.DAT"},
        {{"read", "--port", "sim", "--help"}, "Usage: zorvin read --port DEVICE"},
        {{"ports", "-h"}, "Usage: zorvin ports"},
    };
    for (const auto& c : cases) {
        const RunResult run = zorvin(c.args);
        EXPECT_EQ(run.status, 0) << testing::PrintToString(c.args);
        // Searching backwards from position 0 can match only at the very start, so the usage line
        // must come first in the output.
        EXPECT_EQ(run.out.rfind(c.usage, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("-h, --help"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << testing::PrintToString(c.args);
    }
}

TEST_F(CommandLineTest, EveryMessageNamesItsSubcommandAndFile) {
    // The six bytes of not.dat show that decode checks the length before the content: its first
    // byte is no address byte either, but the size is what gets reported.
    const struct {
        Arguments args;
        int status;
        const char* err;
    } cases[] = {
        {{"image", "not.dat"}, 1, "zorvin image: not.dat: This is not data file of ZORVIN radio\n"},
        {{"decode", "not.dat", "-o", "b.dat"},
         1,
         "zorvin decode: not.dat: a wire stream is 560 bytes, this file has 6\n"},
        {{"report", "none.dat"}, 1, "zorvin report: none.dat: No such file or directory\n"},
        {{"program", "not.dat", "--port", "sim"},
         1,
         "zorvin program: not.dat: This is not data file of ZORVIN radio\n"},
        {{"read", "--port", "/none/tty", "-o", "x.dat"},
         1,
         "zorvin read: /none/tty does not exist\n"},
    };
    for (const auto& c : cases) {
        const RunResult run = zorvin(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.args);
    }
}

TEST_F(CommandLineTest, ADashReadsStandardInput) {
    // The image needs a reference frequency, which the check works out. The constructor has
    // already written a.dat, so this changes only the expected bytes, not the input.
    data_.referenceFrequency = radio::checkProgrammingData(data_).referenceFrequency;
    const radio::RadioImage image = radio::buildRadioImage(data_);
    const radio::WireStream wire = radio::encodeImageForWire(image);
    dir_.write("w.bin", std::string(wire.begin(), wire.end()));

    const RunResult raw = zorvinReading("a.dat", "image - -o -");
    EXPECT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out, std::string(image.begin(), image.end()));

    // The first dash is the value of -o and the second is the input, so order alone tells them
    // apart. The output must equal a.dat byte for byte.
    const RunResult decoded = zorvinReading("w.bin", "decode -o - -");
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, dir_.contents("a.dat"));

    const RunResult report = zorvinReading("a.dat", "report -");
    EXPECT_EQ(report.status, 0) << report.err;
    // The report must come out the same whether its input has a file name or not.
    EXPECT_EQ(report.out, zorvin({"report", "a.dat"}).out);

    const RunResult notData = zorvinReading("not.dat", "image -");
    EXPECT_EQ(notData.status, 1);
    EXPECT_EQ(notData.err, "zorvin image: standard input: This is not data file of ZORVIN radio\n");

    // After "--" a name that starts with a dash is a file's.
    dir_.write("-a.dat", dir_.contents("a.dat"));
    // The -o option has to stand before the "--", since whatever follows it is taken as a file
    // name.
    const RunResult dashed = zorvin({"image", "-o", "out.bin", "--", "-a.dat"});
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_EQ(dir_.contents("out.bin"), std::string(image.begin(), image.end()));
}

}  // namespace
