// The trace of the serial traffic (--trace FILE, ZORVIN_TRACE=FILE) of the
// real binary, against the simulated radio program on its pseudo-terminal:
// it destroys nothing (a file that the command also names is refused, an
// existing trace is appended to with a header line for each run), and a
// trace that cannot be written is told once, the transfer going on as
// without it.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/binary_runner.h"
#include "kit/launched_binary.h"
#include "kit/test_directory.h"
#include "kit/transfer_test_data.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"

namespace {

namespace fs = std::filesystem;
using testkit::RunResult;
using Arguments = std::vector<std::string>;

// A header line: "# DATE TIME ZONE zorvin VERSION " and then the command.
const std::string headerStart =
    "# [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [-+][0-9]{4} zorvin "
    "[0-9]+\\.[0-9]+\\.[0-9]+ ";

// A line of the traffic: the microseconds, the device and the event.
const std::regex eventLine("[0-9]+ [^ ]+ (opened|[<>] [0-9A-F]{2}|! .+)");

// A last line without a newline still counts, and a final newline adds no empty line: "a\nb\n"
// gives two lines. Empty text gives an empty vector, so callers check the size or the text before
// they index.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each search resumes one character after the last match began, so overlapping matches count too.
// The tests use the count, not a plain find, to prove that a message comes once and is not
// repeated for each failed write.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Commands run with the test directory as their working directory, so the tests can use bare file
// names and expect them unchanged in the messages. Tests that need a radio call startRadio first;
// the others never start the simulator.
class TraceFileCliTest : public testing::Test {
  protected:
    // The text is kept in memory as well, so that a test can show that RADIO.DAT was not touched,
    // or that a Read gave the same bytes.
    void SetUp() override {
        data_ = radio::dataFileText(testkit::transferTestData());
        dir_.write("RADIO.DAT", data_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    RunResult run(const Arguments& args) const { return testkit::runZorvin(args, dir_.path()); }

    // Starts the simulated radio holding the image of RADIO.DAT, sending it
    // at once; returns its line.
    std::string startRadio() {
        // Built from the same data set as RADIO.DAT: a Read must therefore give exactly data_, and
        // a Verify against RADIO.DAT must find no difference.
        const radio::RadioImage image = radio::buildRadioImage(testkit::transferTestData());
        // The stream is a temporary that closes at the end of this statement, so the whole image
        // is on disk before the simulator starts.
        std::ofstream(path("memory.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), image.size());
        sim_.emplace(ZORVIN_SIM_BINARY, Arguments{path("memory.bin")}, dir_.path(), "line",
                     "sim.log");
        if (!sim_->started()) return "";
        // At most 500 looks, 10 ms apart, so about five seconds of waiting. After that the empty
        // string tells the caller that there is no radio, which each test asserts on.
        for (int i = 0; i < 500; ++i) {
            const std::string line = dir_.contents("line");
            // Only text ended by a newline is taken, as the file can be read while the name is
            // still being written. The newline itself is left off, since the result is passed on
            // as a port name.
            if (line.find('\n') != std::string::npos) return line.substr(0, line.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    testkit::TestDirectory dir_;
    std::string data_;                              // RADIO.DAT
    std::optional<testkit::BackgroundBinary> sim_;  // ended before its directory goes
};

TEST_F(TraceFileCliTest, ATraceThatIsAnotherFileOfTheCommandIsRefusedAndThatFileKept) {
    // With these two links RADIO.DAT has three names. Comparing names alone would miss them, so
    // the cases below hold only if the command compares the files themselves.
    fs::create_symlink("RADIO.DAT", dir_ / "link.txt");
    fs::create_hard_link(dir_ / "RADIO.DAT", dir_ / "hard.txt");
    dir_.write("OUT.DAT", "an earlier read\n");
    // A port that cannot be opened: it would say so if it were tried.
    const std::string port = path("no-such-device");
    const struct {
        Arguments args;
        std::string message;
    } cases[] = {
        {{"program", "RADIO.DAT", "--port", port, "--trace", "RADIO.DAT"},
         "zorvin program: --trace RADIO.DAT is the same file as RADIO.DAT"},
        {{"program", "RADIO.DAT", "--port", port, "--port", port + "2", "--trace", "link.txt"},
         "zorvin program: --trace link.txt is the same file as RADIO.DAT"},
        {{"program", "RADIO.DAT", "--port", port, "--trace", "hard.txt"},
         "zorvin program: --trace hard.txt is the same file as RADIO.DAT"},
        {{"verify", "RADIO.DAT", "--port", port, "--trace", "RADIO.DAT"},
         "zorvin verify: --trace RADIO.DAT is the same file as RADIO.DAT"},
        {{"read", "--port", port, "-o", "OUT.DAT", "--trace", "OUT.DAT"},
         "zorvin read: --trace OUT.DAT is the same file as OUT.DAT"},
        {{"read", "--port", port, "-o", "NEW.DAT", "--trace", "NEW.DAT"},
         "zorvin read: --trace NEW.DAT is the same file as NEW.DAT"},
        {{"read", "--port", port, "-o", "-", "--trace", "/dev/stdout"},
         "zorvin read: --trace /dev/stdout is the same file as standard output"},
        {{"read", "--port", "/dev/null", "-o", "X.DAT", "--trace", "/dev/null"},
         "zorvin read: --trace /dev/null is the same file as /dev/null"},
    };
    // The files are made once and shared by all cases, so they are checked again after each one;
    // SCOPED_TRACE names the arguments of the case that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const RunResult r = run(c.args);
        // Status 2 is wrong usage. A port that was tried and could not be opened would give 1, as
        // in the failed run of the next test.
        EXPECT_EQ(r.status, 2) << r.err;
        // The hint is built from the message up to its first colon: "zorvin read: --trace ..."
        // gives "Try 'zorvin read --help'." Comparing the whole text also shows that nothing was
        // said about the port.
        EXPECT_EQ(r.err,
                  c.message + "\nTry '" + c.message.substr(0, c.message.find(':')) + " --help'.\n");
        EXPECT_EQ(dir_.contents("RADIO.DAT"), data_);
        EXPECT_EQ(dir_.contents("OUT.DAT"), "an earlier read\n");
        EXPECT_FALSE(fs::exists(dir_ / "NEW.DAT")) << "the trace made it and took it back";
        EXPECT_FALSE(fs::exists(dir_ / "X.DAT"));
    }
}

TEST_F(TraceFileCliTest, AnExistingTraceIsKeptAndEachRunBeginsWithItsHeader) {
    const std::string line = startRadio();
    ASSERT_FALSE(line.empty());
    dir_.write("trace.txt", "notes of an earlier day\n");
    // Two rounds, so that the second finds a trace that the program itself wrote, not just the
    // foreign text put there above.
    for (int round = 0; round < 2; ++round) {
        const RunResult r = run({"read", "--port", line, "-o", "READ.DAT", "--trace", "trace.txt"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // A third run that fails at its ports: it must still leave a header and the reason in the
    // trace.
    const RunResult failed = run({"program", "RADIO.DAT", "--port", "/dev/null", "--port",
                                  path("no-such-device"), "--trace", "trace.txt"});
    EXPECT_EQ(failed.status, 1) << failed.err;

    const std::vector<std::string> lines = linesOf(dir_.contents("trace.txt"));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], "notes of an earlier day");
    std::vector<size_t> headers;
    // Starts after the notes, which are neither header nor event. Each later line must be one or
    // the other, so a line broken or run together where two runs meet is caught here.
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].starts_with("#")) {
            headers.push_back(i);
        } else {
            EXPECT_TRUE(std::regex_match(lines[i], eventLine)) << lines[i];
        }
    }
    // An assertion that stops the test, because the three entries are indexed below.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0], 1u);
    EXPECT_TRUE(
        std::regex_match(lines[headers[0]], std::regex(headerStart + "read --port " + line)))
        << lines[headers[0]];
    // Compared from " zorvin " on, as the date and time before it can differ between the two runs;
    // version and command must be equal.
    EXPECT_EQ(lines[headers[1]].substr(lines[headers[1]].find(" zorvin ")),
              lines[headers[0]].substr(lines[headers[0]].find(" zorvin ")));
    EXPECT_TRUE(std::regex_match(
        lines[headers[2]],
        std::regex(headerStart + "program --port /dev/null --port " + path("no-such-device"))))
        << lines[headers[2]];
    // The line right after a header shows how the port's opening went: "opened" for the two reads,
    // and an event marked "!" with the reason for the failed run.
    for (size_t header : {headers[0], headers[1]}) {
        EXPECT_TRUE(lines[header + 1].ends_with(" " + line + " opened")) << lines[header + 1];
    }
    EXPECT_TRUE(lines[headers[2] + 1].ends_with(" /dev/null ! /dev/null is not a serial port"))
        << lines[headers[2] + 1];
    EXPECT_EQ(dir_.contents("READ.DAT"), data_);
}

TEST_F(TraceFileCliTest, AFullDeviceIsToldOnceAndTheOutcomeIsAsWithoutATrace) {
    const std::string line = startRadio();
    ASSERT_FALSE(line.empty());
    // On Linux /dev/full can be opened, but each write to it fails with "No space left on device".
    // The failure thus comes from writing the trace and not from opening it.
    const RunResult read = run({"read", "--port", line, "-o", "READ.DAT", "--trace", "/dev/full"});
    EXPECT_EQ(read.status, 0) << read.err;
    // The message itself holds the word "trace" once, so a count of one means that no other
    // message speaks of the trace. The next check then fixes its wording.
    EXPECT_EQ(occurrences(read.err, "trace"), 1u) << read.err;
    EXPECT_EQ(occurrences(read.err,
                          "zorvin read: /dev/full: No space left on device; the trace "
                          "stops here\n"),
              1u)
        << read.err;
    EXPECT_EQ(dir_.contents("READ.DAT"), data_);

    // The read above covers a command that succeeds. This one fails at its ports, and is run with
    // and without the trace to compare the two outcomes.
    const Arguments program = {"program",   "RADIO.DAT", "--port",
                               "/dev/null", "--port",    path("no-such-device")};
    const RunResult without = run(program);
    Arguments traced = program;
    traced.insert(traced.end(), {"--trace", "/dev/full"});
    const RunResult with = run(traced);
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(with.status, without.status);
    // The trace's message comes first, and after it the text must be the same, byte for byte, as
    // in the run without a trace.
    EXPECT_EQ(
        with.err,
        "zorvin program: /dev/full: No space left on device; the trace stops here\n" + without.err);
}

// A Verify of the radio on `line`, run in `work`, with its trace in
// `traceDirectory` filling up the room there is while it goes on: told once
// for `reason`, the Verify's outcome as without a trace, and the trace whole
// lines up to where it stopped.
void expectAFullFileSystemToldOnce(const std::string& line, const fs::path& work,
                                   const fs::path& traceDirectory, const std::string& reason,
                                   const testkit::LaunchOptions& options) {
    const std::string trace = (traceDirectory / "trace.txt").string();
    testkit::LaunchedBinary verify(
        ZORVIN_BINARY, {"verify", "RADIO.DAT", "--port", line, "--trace", trace}, work, options);
    // A failed ASSERT returns from this function only and not from the test that called it, so the
    // callers have nothing left to do after the call.
    ASSERT_TRUE(verify.started());
    const RunResult r = verify.finish();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, "; the trace stops here"), 1u) << r.err;
    EXPECT_NE(r.err.find("zorvin verify: " + trace + ": " + reason + "; the trace stops here\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("holds the data of RADIO.DAT"), std::string::npos) << r.err;

    std::ifstream in(trace, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards text.back() and lines[0] below, which need at least one character.
    ASSERT_FALSE(text.empty());
    // A write cut short can leave part of a line in the file; that part must be gone again when
    // the program ends.
    EXPECT_EQ(text.back(), '\n') << "the trace ends with a whole line";
    const std::vector<std::string> lines = linesOf(text);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(headerStart + "verify --port " + line)));
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], eventLine)) << i << ": " << lines[i];
    }
    // The room is 4096 bytes in one test and 3000 in the other, so 200 lines would have to average
    // about 20 or 15 bytes. Fewer lines show that the trace stopped while the Verify went on to
    // its end.
    EXPECT_LT(lines.size(), 200u) << "the trace stopped early";
}

TEST_F(TraceFileCliTest, AFullFileSystemIsToldOnceAndTheTraceEndsWithAWholeLine) {
    // A tmpfs of 16 KiB, all but one 4 KiB page of it taken by another file:
    // the trace fills it in the middle of a line, as a full disk does.
    const fs::path small = dir_ / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k,mode=0755") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (root only); the file size limit test "
                        "below makes the short write instead";
    }
    // Unmounts on every way out of the test, a failed assertion included, and before the fixture
    // removes the directory, which could not go while something is mounted in it. MNT_DETACH takes
    // the mount away even if it is still in use.
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    {
        // The block closes the stream, so that its buffered bytes have reached the tmpfs before
        // the trace needs room. 12 * 1024 bytes are three of the four pages.
        std::ofstream filler(small / "filler", std::ios::binary);
        filler << std::string(12 * 1024, 'x');
    }
    // Started only after the mount has worked, so a skipped test launches no simulator. The
    // simulator's own files lie outside the small file system and take none of its room.
    const std::string line = startRadio();
    ASSERT_FALSE(line.empty());
    expectAFullFileSystemToldOnce(line, dir_.path(), small, "No space left on device", {});
}

TEST_F(TraceFileCliTest, AFileSizeLimitIsToldOnceAndTheTraceEndsWithAWholeLine) {
    // The system takes a write only as far as the limit (a short write) and
    // then refuses the next one, as on a full disk.
    const std::string line = startRadio();
    ASSERT_FALSE(line.empty());
    testkit::LaunchOptions options;
    // In bytes, and for the launched program alone; the simulator is already running without it.
    // As SIGXFSZ is ignored there, the write fails with "File too large" instead of ending the
    // program.
    options.fileSizeLimit = 3000;
    expectAFullFileSystemToldOnce(line, dir_.path(), dir_.path(), "File too large", options);
}

TEST_F(TraceFileCliTest, TheScreensTraceIsAppendedToAndAFailureToldWhenTheScreenIsGiven) {
    dir_.write("trace.txt", "an earlier run\n");
    for (const std::string trace : {"trace.txt", "/dev/full"}) {
        SCOPED_TRACE(trace);
        testkit::ScreenTerminal terminal;
        ASSERT_TRUE(terminal.ready());
        testkit::LaunchOptions options;
        // Here the trace is named by the environment variable, where the tests above use the
        // option.
        options.environment = {"TERM=xterm", "LC_ALL=C.UTF-8", "ZORVIN_TRACE=" + trace};
        options.terminal = terminal.slavePath();
        testkit::LaunchedBinary program(ZORVIN_BINARY, {"--com1", "sim", "--com2", "/dev/null"},
                                        dir_.path(), options);
        ASSERT_TRUE(program.started());
        ASSERT_TRUE(terminal.waitFor("ZORVIN")) << program.err();
        // For /dev/full this means that the failure is held back: a message written now would land
        // on the screen of a user whose standard error is the same terminal.
        EXPECT_EQ(program.err(), "") << "nothing while the screen is there";
        terminal.type("\r");    // closes the start-up box
        terminal.type("\x18");  // Ctrl-X: Exit
        ASSERT_TRUE(terminal.waitFor("Do you really want to go back to DOS ?"));
        terminal.type("\r");
        // The sequence that leaves the alternate screen. waitFor looks only past the text found
        // last, so this one comes after the question about leaving.
        ASSERT_TRUE(terminal.waitFor("\033[?1049l"));
        const RunResult r = program.finish();
        EXPECT_EQ(r.status, 0);
        if (trace == "/dev/full") {
            // The whole of standard error is compared, so the message must come once and alone.
            EXPECT_EQ(r.err, "zorvin: /dev/full: No space left on device; the trace stops here\n");
        } else {
            EXPECT_EQ(r.err, "");
            const std::vector<std::string> lines = linesOf(dir_.contents("trace.txt"));
            // The earlier line and one header: no transfer was started, so there are no events.
            // The header says "full screen" where the other runs have their command.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], "an earlier run");
            EXPECT_TRUE(std::regex_match(
                lines[1], std::regex(headerStart + "full screen --com1 sim --com2 /dev/null")))
                << lines[1];
        }
    }
}

}  // namespace
