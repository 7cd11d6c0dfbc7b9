/*
 * Checks how queue states turn into faults, first with hand-made QueueState values and then by
 * printing through SystemPrinter to a real cupsd started for the test. The fixture writes the
 * server's configuration, forks it, waits for its socket and points libcups there, so the steps of
 * SetUp depend on their order. The tests then read the files under out/ or compare the status that
 * the print calls return. Some of them freeze or stop the server midway, and TearDown copes with
 * both before it deletes the folder.
 */
#include "platform/cups_printer.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/system_printer.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(QueueFaultTest, MapsTheQueueStateToTheThreeFaults) {
    struct Case {
        QueueState queue;
        Condition expected;
        std::string reason;
    };
    // The mixed entries pin the order of the checks: a queue that is stopped, refuses jobs and
    // reports media-empty counts as out of paper. Others pin the match on whole keywords:
    // media-empty-error has a dash after the eleven characters of media-empty and counts,
    // media-emptyish has an i there and does not.
    const Case cases[] = {
        {{true, true, false, {"none"}}, Condition::Ok, ""},
        {{true, true, false, {"media-low-warning", "toner-low"}}, Condition::Ok, ""},
        {{true, true, false, {"cups-waiting-for-job-completed"}}, Condition::Ok, ""},
        {{true, true, false, {"media-empty"}},
         Condition::OutOfPaper,
         "the queue q is out of paper"},
        {{true, true, false, {"other", "media-empty-error"}},
         Condition::OutOfPaper,
         "the queue q is out of paper"},
        {{true, true, false, {"media-needed-warning"}},
         Condition::OutOfPaper,
         "the queue q is out of paper"},
        {{true, true, false, {"media-emptyish"}}, Condition::Ok, ""},
        {{true, true, true, {"paused"}}, Condition::IoError, "the queue q is stopped"},
        {{true, false, true, {"media-empty"}},
         Condition::OutOfPaper,
         "the queue q is out of paper"},
        {{true, false, false, {}}, Condition::TimedOut, "the queue q does not accept jobs"},
        {{false, false, false, {}, true},
         Condition::TimedOut,
         "the printing service has no queue q"},
        {{false, false, false, {}}, Condition::TimedOut, "no printing service answers"},
    };
    for (const Case& c : cases) {
        const Status fault = queueFault(c.queue, "q");
        EXPECT_EQ(fault.condition, c.expected)
            << "found " << c.queue.found << " accepting " << c.queue.accepting << " stopped "
            << c.queue.stopped << " reasons " << ::testing::PrintToString(c.queue.reasons);
        EXPECT_EQ(fault.reason, c.reason);
    }
}

// A file that does not exist reads as an empty string, so a job that wrote nothing shows up as a
// failed comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is flushed and closed on return, so the server started afterwards reads complete
// files.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Returns an empty string when none of the paths is executable, which SetUp turns into a skip.
std::string findCupsd() {
    for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return "";
}

// A text-only printer description whose filter passes text through as it
// comes: LF line ends, no form feeds, no pages, no margins. (The filter still
// drops blanks at the ends of lines, which paper does not show.)
const char* const textOnlyPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TEXT.PPD"
*Manufacturer: "Test"
*Product: "(Text)"
*ModelName: "Plain text"
*ShortNickName: "Plain text"
*NickName: "Plain text"
*cupsVersion: 2.4
*cupsFilter2: "text/plain text/plain 0 texttotext"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: ""
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
*DefaultNewlineCharacters: LF
*DefaultSendFF: False
*DefaultPagination: False
*Defaultpage-left: 0
*Defaultpage-right: 0
*Defaultpage-top: 0
*Defaultpage-bottom: 0
)ppd";

// A private printing service: its own configuration and spool under a
// temporary folder, listening only on a socket there, no authentication. Its
// queues:
//   copy      the default queue, prints the job's bytes unchanged into out/copy.txt
//   text      a text-only printer writing into out/text.txt
//   paperout, fail, hang   printers with the faults of tests/fault_backend.sh
//   retry     fails like fail, but the service keeps the job to try again later
//   closed    does not accept jobs
//   stopped   is stopped
class CupsdTest : public ::testing::Test {
  protected:
    // CupsPrinter polls a finished job for one patience, so a working queue must take its job
    // within this time, and a test that expects a time-out there lasts at least as long.
    static constexpr std::chrono::milliseconds patience{3000};

    void SetUp() override {
        const std::string cupsd = findCupsd();
        if (cupsd.empty()) {
            GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon); "
                            "the tests against a real printing service need it";
        }
        std::string pattern = (fs::temp_directory_path() / "zorvin-cups-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place. root_ is set after that
        // has worked, so an empty root_ tells TearDown that there is no folder to delete.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The service runs its filters as its own unprivileged user, who must
        // reach the spool.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        for (const char* dir :
             {"conf/ppd", "spool/tmp", "cache", "state", "log", "bin/backend", "out"}) {
            fs::create_directories(root_ / dir);
        }
        // ServerBin points at this bin folder. Filters and helper daemons come from the installed
        // CUPS through the links, while backend is a real folder, so a device such as fault:hang
        // runs the script copied there under the name fault.
        fs::create_directory_symlink("/usr/lib/cups/filter", root_ / "bin/filter");
        fs::create_directory_symlink("/usr/lib/cups/daemon", root_ / "bin/daemon");
        fs::copy_file(fs::path(ZORVIN_SOURCE_DIR) / "tests/fault_backend.sh",
                      root_ / "bin/backend/fault");
        // CUPS runs a backend that only its owner may execute as the server's own user, not as the
        // unprivileged one, which could not write into out/.
        fs::permissions(root_ / "bin/backend/fault", fs::perms::owner_all);
        socket_ = (root_ / "cups.sock").string();
        // The default queue is the server's, whatever the environment names.
        unsetenv("LPDEST");
        unsetenv("PRINTER");
        writeConfiguration();
        // A fatal failure inside startServer returns from that function alone; the macro makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(startServer(cupsd));
        // libcups takes a server name that begins with a slash as a local socket. CupsPrinter asks
        // cupsServer() for its server and so reaches this one.
        cupsSetServer(socket_.c_str());
    }

    // Runs after a skipped or failed SetUp too, hence the checks for a missing process and an
    // empty root_. The server has to end before its spool and logs are removed.
    void TearDown() override {
        cupsSetServer(nullptr);
        stopServer();
        if (!root_.empty()) fs::remove_all(root_);
    }

    // Sends `lines` as one job: the status of the first step that failed, or ok.
    static Status print(Printer& printer, const std::string& destination,
                        const std::vector<std::string>& lines) {
        if (Status s = printer.startJob(destination); !s.ok()) return s;
        for (const std::string& line : lines) {
            if (Status s = printer.writeLine(line); !s.ok()) return s;
        }
        return printer.finishJob();
    }

    // A stopped process keeps its listening socket, so the kernel still accepts connections but no
    // reply comes. This is the stalled server, as opposed to the one that stopServer leaves, where
    // connecting itself fails.
    void suspendServer() { kill(pid_, SIGSTOP); }

    void stopServer() {
        // Lets a test stop the server itself and TearDown call this again. It also keeps kill from
        // getting 0 or -1, which would signal a whole group of processes.
        if (pid_ <= 0) return;
        // A suspended server would not act on SIGTERM until it is continued.
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        // Waits up to 5 s (100 times 50 ms) for an orderly end before killing the process.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    std::string errorLog() const { return readFile(root_ / "log/error_log"); }

    // writeConfiguration reads this, so a derived fixture has to change it before it calls SetUp.
    std::string defaultQueue_ = "copy";
    fs::path root_;
    std::string socket_;

  private:
    void writeConfiguration() {
        const std::string r = root_.string();
        writeFile(
            root_ / "conf/cupsd.conf",
            "Listen " + socket_ +
                "\n"
                "LogLevel info\n"
                "Browsing No\n"
                "WebInterface No\n"
                "DefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        // FileDevice permits the file: device of the text queue, and the folders below root_ keep
        // this server apart from an installed one.
        writeFile(root_ / "conf/cups-files.conf",
                  "FileDevice Yes\n"
                  "ServerRoot " +
                      r + "/conf\n" + "RequestRoot " + r + "/spool\n" + "TempDir " + r +
                      "/spool/tmp\n" + "CacheDir " + r + "/cache\n" + "StateDir " + r + "/state\n" +
                      "ServerBin " + r + "/bin\n" + "DataDir /usr/share/cups\n" + "Printcap " + r +
                      "/printcap\n" + "AccessLog " + r + "/log/access_log\n" + "ErrorLog " + r +
                      "/log/error_log\n" + "PageLog " + r + "/log/page_log\n");
        struct Queue {
            const char* name;
            std::string device;
            const char* state;
            const char* accepting;
            // Under stop-printer a failed job stops its queue, which the fail tests rely on. The
            // retry queue uses the same backend with retry-job, so its queue stays in service and
            // the job waits.
            const char* errorPolicy = "stop-printer";
        };
        const Queue queues[] = {
            {"copy", "fault:copy:" + r + "/out/copy.txt", "Idle", "Yes"},
            {"text", "file://" + r + "/out/text.txt", "Idle", "Yes"},
            {"paperout", "fault:paperout", "Idle", "Yes"},
            {"fail", "fault:fail", "Idle", "Yes"},
            {"retry", "fault:fail", "Idle", "Yes", "retry-job"},
            {"hang", "fault:hang", "Idle", "Yes"},
            {"closed", "fault:copy:" + r + "/out/closed.txt", "Idle", "No"},
            {"stopped", "fault:copy:" + r + "/out/stopped.txt", "Stopped", "Yes"},
        };
        std::string printers;
        for (const Queue& q : queues) {
            // An empty defaultQueue_ equals no queue name, so the server then has eight queues and
            // no default.
            const std::string tag = q.name == defaultQueue_ ? "DefaultPrinter" : "Printer";
            printers += "<" + tag + " " + q.name + ">\nDeviceURI " + q.device + "\nState " +
                        q.state + "\nAccepting " + q.accepting + "\nErrorPolicy " + q.errorPolicy +
                        "\n</" + tag + ">\n";
            // The copy queue takes the job's bytes as they are; the others go
            // through the text-only filter.
            std::string ppd = textOnlyPpd;
            if (q.name == std::string("copy")) {
                // Replaces the ten characters of texttotext, leaving "text/plain text/plain 0 -";
                // the dash tells CUPS that no filter is needed.
                ppd.replace(ppd.find("texttotext"), 10, "-");
            }
            // CUPS finds a queue's description by its name, as in conf/ppd/copy.ppd.
            writeFile(root_ / "conf/ppd" / (std::string(q.name) + ".ppd"), ppd);
        }
        writeFile(root_ / "conf/printers.conf", printers);
    }

    void startServer(const std::string& cupsd) {
        const std::string conf = (root_ / "conf/cupsd.conf").string();
        const std::string files = (root_ / "conf/cups-files.conf").string();
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            execl(cupsd.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
            // Reached when execl failed. _exit skips the exit handlers and buffered output that
            // the child inherited from the test program.
            _exit(127);
        }
        for (int i = 0; i < 400; ++i) {
            if (socketAnswers()) return;
            // Notices a server that ended early, such as on a bad configuration, without waiting
            // out the 10 s. The process is reaped here, so pid_ is cleared to keep stopServer from
            // signalling a number that may be reused.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                FAIL() << "cupsd ended at start-up:\n" << errorLog();
            }
            std::this_thread::sleep_for(25ms);
        }
        FAIL() << "cupsd did not listen within 10 s:\n" << errorLog();
    }

    bool socketAnswers() const {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy adds no terminator. The zeroed structure supplies it, because the last byte of
        // sun_path is left out.
        socket_.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }

    pid_t pid_ = 0;
};

// The trailing blanks and the empty line are the point: five lines must give five line ends and
// otherwise the same bytes.
TEST_F(CupsdTest, JobTextArrivesUnchanged) {
    SystemPrinter printer(patience);
    const std::vector<std::string> lines = {
        "    ", "                  ************ ZORVIN U ************", "",
        "     Channel 1 :", "         Busy Lockout  : OFF      "};
    ASSERT_TRUE(print(printer, "copy", lines).ok()) << errorLog();
    EXPECT_EQ(readFile(root_ / "out/copy.txt"),
              "    \n                  ************ ZORVIN U ************\n\n     Channel 1 :\n"
              "         Busy Lockout  : OFF      \n");
}

TEST_F(CupsdTest, EmptyDestinationPrintsOnTheDefaultQueue) {
    SystemPrinter printer(patience);
    ASSERT_TRUE(print(printer, "", {"default"}).ok()) << errorLog();
    EXPECT_EQ(readFile(root_ / "out/copy.txt"), "default\n");
}

TEST_F(CupsdTest, TextOnlyPrinterPrintsTheLinesAsTheyLook) {
    SystemPrinter printer(patience);
    ASSERT_TRUE(print(printer, "text",
                      {"    ", "     Battery Save Timer  : OFF", "",
                       "         RX Frequency  : 450.0125   "})
                    .ok())
        << errorLog();
    // The filter drops trailing blanks, so the first line of four blanks becomes a bare line end,
    // while leading blanks stay.
    EXPECT_EQ(readFile(root_ / "out/text.txt"),
              "\n     Battery Save Timer  : OFF\n\n         RX Frequency  : 450.0125\n");
}

TEST_F(CupsdTest, QueuesThatCannotTakeAJobFailAtTheFirstLine) {
    const struct {
        const char* queue;
        Condition fault;
        std::string reason;
    } cases[] = {
        {"nosuchqueue", Condition::TimedOut, "the printing service has no queue nosuchqueue"},
        {"closed", Condition::TimedOut, "the queue closed does not accept jobs"},
        {"stopped", Condition::IoError, "the queue stopped is stopped"},
    };
    for (const auto& c : cases) {
        SystemPrinter printer(patience);
        EXPECT_EQ(printer.startJob(c.queue).reason, c.reason) << c.queue;
        // No job is open after the failed start, so the fault kept from startJob comes back here.
        EXPECT_EQ(printer.writeLine("    ").condition, c.fault) << c.queue;
    }
}

TEST_F(CupsdTest, PaperOutIsReportedAtTheEndAndThenAtTheNextStart) {
    SystemPrinter printer(patience);
    // The start succeeds because the queue shows no fault until its backend has run. finishJob
    // then meets the reason while polling.
    ASSERT_TRUE(printer.startJob("paperout").ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    EXPECT_EQ(printer.finishJob().condition, Condition::OutOfPaper);

    // The printer keeps saying so until paper is loaded.
    EXPECT_EQ(printer.startJob("paperout").condition, Condition::OutOfPaper);
}

TEST_F(CupsdTest, FailingPrinterIsAnInputOutputErrorAndStaysStopped) {
    SystemPrinter printer(patience);
    EXPECT_EQ(print(printer, "fail", {"    ", "line"}).condition, Condition::IoError);

    // The first job made the server stop the queue, which startJob sees when it asks for the
    // queue's state.
    EXPECT_EQ(printer.startJob("fail").condition, Condition::IoError);
}

// The queue is not stopped and the job is neither completed nor aborted, so finishJob finds no
// fault to report and polls until its deadline.
TEST_F(CupsdTest, FailingPrinterThatKeepsTheJobForLaterTimesOut) {
    SystemPrinter printer(patience);
    EXPECT_EQ(print(printer, "retry", {"    ", "line"}).condition, Condition::TimedOut);
}

// Starting and writing involve the service alone, so they succeed; the printer matters once
// finishJob waits for it.
TEST_F(CupsdTest, PrinterThatNeverTakesTheJobTimesOut) {
    SystemPrinter printer(patience);
    ASSERT_TRUE(printer.startJob("hang").ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    EXPECT_EQ(printer.finishJob().condition, Condition::TimedOut);
}

TEST_F(CupsdTest, ServerThatDoesNotAnswerTimesOut) {
    SystemPrinter printer(patience);
    suspendServer();
    // The two names take different routes: copy fails in the query for the queue's state, the
    // empty name in the request for the default queue. Both must give the same reason.
    for (const char* queue : {"copy", ""}) {
        const Status fault = printer.startJob(queue);
        EXPECT_EQ(fault.condition, Condition::TimedOut) << queue;
        EXPECT_EQ(fault.reason, "no printing service answers") << queue;
    }
}

TEST_F(CupsdTest, ServerThatStallsDuringTheJobTimesOut) {
    SystemPrinter printer(patience);
    ASSERT_TRUE(printer.startJob("copy").ok());
    EXPECT_TRUE(printer.writeLine("    ").ok());
    suspendServer();
    // The results are ignored because these 1420 bytes (20 times 71, line ends included) may still
    // fit into buffers. Whether a write or finishJob itself notices the stall, finishJob must
    // return the time-out.
    for (int i = 0; i < 20; ++i) printer.writeLine(std::string(70, 'x'));
    EXPECT_EQ(printer.finishJob().condition, Condition::TimedOut);
}

TEST_F(CupsdTest, ServerThatIsGoneTimesOut) {
    SystemPrinter printer(patience);
    // The socket no longer accepts connections, so the attempt to connect fails at once instead of
    // running into the time-out.
    stopServer();
    for (const char* queue : {"copy", ""}) {
        const Status fault = printer.startJob(queue);
        EXPECT_EQ(fault.condition, Condition::TimedOut) << queue;
        EXPECT_EQ(fault.reason, "no printing service answers") << queue;
    }
}

// Runs the same server with no queue marked as default. The name is cleared first because the base
// SetUp writes the configuration.
class CupsdWithoutDefaultTest : public CupsdTest {
  protected:
    void SetUp() override {
        defaultQueue_.clear();
        CupsdTest::SetUp();
    }
};

TEST_F(CupsdWithoutDefaultTest, NoPrinterAtAllIsAFault) {
    SystemPrinter printer(patience);
    const Status fault = printer.startJob("");
    EXPECT_EQ(fault.condition, Condition::TimedOut);
    // The server did answer, so the reason must differ from that of an unreachable service
    // although the condition is the same.
    EXPECT_EQ(fault.reason, "the printing service has no default queue");
    EXPECT_EQ(printer.writeLine("    ").condition, Condition::TimedOut);
}

}  // namespace
}  // namespace platform
