#include "cli/report_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/path_files.h"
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

int usageError(const std::string& message) {
    std::fprintf(stderr, "zorvin report: %s\n", message.c_str());
    std::fputs(usageText, stderr);
    return 2;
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

    core::RadioData data;
    core::SessionState session;
    if (!loadDataFileAt(path, data, session)) return 1;

    std::string text;
    for (const auto& block : core::reportBlocks(data, name))
        for (const std::string& line : block) text += line + "\n";
    return writePathFile(out, text) ? 0 : 1;
}

}  // namespace cli
