// Start-up of full-screen programs as the terminal sees it: each program runs
// on a pseudo-terminal of 80x25 whose other side this reader holds, and the
// time from the program's exec to the last byte of its first frame is taken,
// with its peak resident memory at that moment. The frame is over once the
// program has sent something and then nothing for 200 ms. The programs take
// turns within each round, each round starting with the next one, so that a
// change in the machine's load falls on all of them alike.
//
//   first_frame --capture FILE COMMAND...
//       runs the command once and writes the bytes of its first frame to FILE
//   first_frame ROUNDS REFERENCE LABEL=COMMAND...
//       the figures of every labelled command (its words split at blanks),
//       and each one's time against the REFERENCE label's in the same round;
//       the reference is a command that only prints a frame, so its terminal
//       passes output on unchanged and echoes nothing, as a full-screen
//       program sets its own
//
// Every program starts in the current directory with TERM=xterm-256color and
// LC_ALL=C.UTF-8.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int64_t quietNs = 200'000'000;
constexpr int64_t giveUpNs = 10'000'000'000;

int64_t nowNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

struct Program {
    std::string label;
    std::vector<std::string> words;
};

struct Frame {
    int64_t ns = 0;  // exec to the last byte
    long peakKib = 0;
    std::string bytes;
};

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Runs the program on a new pseudo-terminal until its first frame is over,
// then ends it.
Frame firstFrame(const std::vector<std::string>& words, bool raw) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
        std::perror("openpty");
        std::exit(1);
    }
    if (raw) {
        termios modes;
        tcgetattr(slave, &modes);
        modes.c_oflag &= ~OPOST;
        modes.c_lflag &= ~(ECHO | ICANON);
        tcsetattr(slave, TCSANOW, &modes);
    }
    // The moment of the exec, written by the child just before it.
    auto* execAt = static_cast<int64_t*>(
        mmap(nullptr, sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
        close(slave);
        close(master);
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> argv;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        *execAt = nowNs();
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(slave);

    Frame frame;
    int64_t last = 0;
    const int64_t start = nowNs();
    for (;;) {
        const int64_t now = nowNs();
        if (last != 0 && now - last >= quietNs) break;
        if (now - start >= giveUpNs) break;
        const int64_t wait = last != 0 ? quietNs - (now - last) : giveUpNs - (now - start);
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(wait / 1'000'000) + 1) <= 0) continue;
        char buffer[65536];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // the program ended
        last = nowNs();
        frame.bytes.append(buffer, static_cast<size_t>(got));
    }
    frame.ns = last - *execAt;
    frame.peakKib = peakKib(pid);
    kill(pid, SIGTERM);
    // Whatever it sends while ending must not block it.
    for (char buffer[4096]; read(master, buffer, sizeof buffer) > 0;) {
    }
    waitpid(pid, nullptr, 0);
    close(master);
    munmap(execAt, sizeof(int64_t));
    return frame;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double ms(int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

int usage() {
    std::fputs(
        "Usage: first_frame --capture FILE COMMAND...\n"
        "       first_frame ROUNDS REFERENCE LABEL=COMMAND...\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    if (argc >= 4 && std::string(argv[1]) == "--capture") {
        const Frame frame = firstFrame(std::vector<std::string>(argv + 3, argv + argc), false);
        std::ofstream(argv[2], std::ios::binary) << frame.bytes;
        return frame.bytes.empty() ? 1 : 0;
    }
    if (argc < 4) return usage();
    const int rounds = std::atoi(argv[1]);
    const std::string reference = argv[2];
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        if (equals == std::string::npos) return usage();
        programs.push_back({arg.substr(0, equals), splitWords(arg.substr(equals + 1))});
    }
    const auto ref = std::find_if(programs.begin(), programs.end(),
                                  [&](const Program& p) { return p.label == reference; });
    if (rounds < 1 || ref == programs.end()) return usage();
    const size_t refIndex = static_cast<size_t>(ref - programs.begin());

    const size_t n = programs.size();
    std::vector<std::vector<int64_t>> times(n);
    std::vector<std::vector<long>> peaks(n);
    std::vector<std::vector<double>> ratios(n);
    std::vector<size_t> bytes(n);
    for (int round = 0; round < rounds; ++round) {
        std::vector<int64_t> roundTimes(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (static_cast<size_t>(round) + k) % n;
            const Frame frame = firstFrame(programs[i].words, i == refIndex);
            roundTimes[i] = frame.ns;
            times[i].push_back(frame.ns);
            peaks[i].push_back(frame.peakKib);
            bytes[i] = frame.bytes.size();
        }
        for (size_t i = 0; i < n; ++i) {
            ratios[i].push_back(static_cast<double>(roundTimes[i]) /
                                static_cast<double>(roundTimes[refIndex]));
        }
    }

    std::printf("exec to the last byte of the first frame, %d rounds (ms); peak resident memory\n",
                rounds);
    int width = 12;
    for (const Program& p : programs) width = std::max(width, static_cast<int>(p.label.size()));
    std::printf("%-*s %8s %8s %8s %12s %10s %8s\n", width, "", "median", "min", "max",
                ("x " + reference).c_str(), "peak KiB", "bytes");
    for (size_t i = 0; i < n; ++i) {
        const auto [lo, hi] = std::minmax_element(times[i].begin(), times[i].end());
        std::printf("%-*s %8.3f %8.3f %8.3f %12.2f %10ld %8zu\n", width, programs[i].label.c_str(),
                    ms(median(times[i])), ms(*lo), ms(*hi), median(ratios[i]), median(peaks[i]),
                    bytes[i]);
    }
    return 0;
}
