#include "cli/report_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "core/data_file.h"
#include "core/radio_data.h"
#include "core/report_lines.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin report FILE.DAT [--name NAME] [-o OUT]\n"
    "Writes the printed report of a data file, one line feed after each line.\n"
    "\n"
    "  --name NAME  print NAME on the report's FILE NAME line\n"
    "  -o OUT       write to OUT instead of standard output (\"-\" is standard output)\n"
    "  --help, --version\n";

// Far more than any data file holds; the reader never needs more.
constexpr std::size_t maxFileBytes = 1 << 20;

int usageError(const std::string& message) {
    std::fprintf(stderr, "zorvin report: %s\n", message.c_str());
    std::fputs(usageText, stderr);
    return 2;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "zorvin report: %s\n", message.c_str());
    return 1;
}

// Reads up to maxFileBytes of path into bytes; false with errno on failure.
bool readFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(maxFileBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return false;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

bool writeOutput(const std::string& out, const std::string& text) {
    if (out == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout);
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return static_cast<bool>(file);
}

}  // namespace

int reportCommand(int argc, char** argv) {
    const char* path = nullptr;
    std::string name;
    std::string out = "-";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(usageText, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            return 0;
        }
        if (arg == "--name" || arg == "-o") {
            if (i + 1 == argc) return usageError(std::string(arg) + " needs a value");
            (arg == "-o" ? out : name) = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + std::string(arg));
        } else if (path != nullptr) {
            return usageError("more than one data file given");
        } else {
            path = argv[i];
        }
    }
    if (path == nullptr) return usageError("no data file given");

    std::string bytes;
    if (!readFile(path, bytes))
        return failure(std::string("cannot read ") + path + ": " + std::strerror(errno));
    core::RadioData data;
    core::SessionState session;
    core::resetRadioData(data, session);
    if (core::readDataFile(bytes, data, session) == core::DataFileRead::NotDataFile) {
        std::fputs("This is not data file of ZORVIN radio\n", stderr);
        return 1;
    }

    std::string text;
    for (const auto& block : core::reportBlocks(data, name))
        for (const std::string& line : block) text += line + "\n";
    if (!writeOutput(out, text))
        return failure("cannot write " + (out == "-" ? std::string("standard output") : out) +
                       ": " + std::strerror(errno));
    return 0;
}

}  // namespace cli
