// The program and read subcommands of the real binary, against the simulated
// radio program on its pseudo-terminal.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "kit/transfer_test_data.h"
#include "link/serial.h"
#include "platform/clock.h"
#include "platform/termios_serial.h"
#include "radio/data_file.h"
#include "radio/radio_image.h"
#include "radio/wire_form.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string err;
};

class TransferCommandsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zorvin-transfer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (simPid_ > 0) kill(simPid_, SIGTERM);
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static std::string readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    Result run(const std::string& args) const {
        const std::string command = std::string("'") + ZORVIN_BINARY + "' " + args + " 2>'" +
                                    path("stderr") + "' </dev/null >/dev/null";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(path("stderr"))};
    }

    // Starts the simulated radio with the given memory; returns its line.
    std::string startSimulatedRadio(const radio::RadioImage& memory) {
        std::ofstream(path("memory.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), memory.size());
        const std::string command = std::string("'") + ZORVIN_SIM_BINARY + "' '" +
                                    path("memory.bin") + "' >'" + path("line") + "' 2>'" +
                                    path("sim.log") + "' & echo $!";
        FILE* shell = popen(command.c_str(), "r");
        if (shell == nullptr || std::fscanf(shell, "%d", &simPid_) != 1) return "";
        pclose(shell);
        for (int i = 0; i < 500; ++i) {
            const std::string line = readFile(path("line"));
            if (line.find('\n') != std::string::npos) return line.substr(0, line.find('\n'));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }

    fs::path dir_;
    int simPid_ = 0;
};

TEST_F(TransferCommandsTest, ReadSavesWhatTheRadioHolds) {
    const radio::RadioData data = testkit::transferTestData();
    const std::string line = startSimulatedRadio(radio::buildRadioImage(data));
    ASSERT_FALSE(line.empty());
    const Result r = run("read --port '" + line + "' -o '" + path("read.dat") + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(path("read.dat")), radio::dataFileText(data));
}

TEST_F(TransferCommandsTest, TheSimulatedRadioKeepsWhatItReceivesInItsFile) {
    const std::string line = startSimulatedRadio(radio::RadioImage{});
    ASSERT_FALSE(line.empty());
    const radio::RadioImage image = radio::buildRadioImage(testkit::transferTestData());

    // One pass of a Program stream, at the real pace.
    platform::MonotonicClock clock;
    platform::TermiosSerialPorts ports(clock);
    radiolink::SerialLine serial(clock);
    ASSERT_TRUE(radiolink::serialInit(serial, ports, line)) << serial.failure.reason;
    for (uint8_t b : radio::encodeImageForWire(image)) {
        ASSERT_TRUE(radiolink::serialSendByte(serial, b)) << serial.failure.reason;
    }
    const std::string expected(image.begin(), image.end());
    for (int i = 0; i < 200 && readFile(path("memory.bin")) != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readFile(path("memory.bin")), expected);
    const std::string log = readFile(path("sim.log"));
    EXPECT_NE(log.find("a Program stream begins"), std::string::npos) << log;
    EXPECT_NE(log.find("block 15 received"), std::string::npos) << log;
    EXPECT_NE(log.find("image stored"), std::string::npos) << log;
}

TEST_F(TransferCommandsTest, RefusesWhatCannotBeTransferred) {
    radio::RadioData empty;
    radio::SessionState session;
    radio::resetRadioData(empty, session);
    std::ofstream(path("empty.dat"), std::ios::binary) << radio::dataFileText(empty);
    std::ofstream(path("other.txt")) << "hello\n";
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"program --port sim", 2, "no data file given"},
        {"program '" + path("empty.dat") + "'", 2, "no port given"},
        {"read -o '" + path("x.dat") + "'", 2, "no port given"},
        {"read --port sim", 2, "no data file given"},
        {"program '" + path("empty.dat") + "' --port sim", 3,
         "At least one channel must be programmed"},
        {"program '" + path("other.txt") + "' --port sim", 1,
         "This is not data file of ZORVIN radio"},
        {"program '" + path("missing.dat") + "' --port sim", 1, "No such file"},
        {"read --port '" + path("no-such-device") + "' -o '" + path("x.dat") + "'", 1,
         "does not exist"},
        {"read --port /dev/null -o '" + path("x.dat") + "'", 1, "is not a serial port"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_FALSE(fs::exists(path("x.dat")));
}

}  // namespace
