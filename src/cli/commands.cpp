#include "cli/commands.h"

#include <cstdio>
#include <cstring>

#include "cli/decode_command.h"
#include "cli/image_command.h"
#include "cli/program_command.h"
#include "cli/read_command.h"
#include "cli/report_command.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin [SUBCOMMAND ...]\n"
    "Programming software for the ZORVIN eight-channel hand-held radio.\n"
    "\n"
    "Subcommands:\n"
    "  image FILE.DAT [-o OUT] [--wire]   radio image (or wire stream) of a data file\n"
    "  decode WIRE.BIN -o OUT.DAT         data file from a wire stream\n"
    "  decode --image IMAGE.BIN -o OUT.DAT  data file from a 256-byte image\n"
    "  report FILE.DAT [--name NAME] [-o OUT]  the printed report's lines\n"
    "  program FILE.DAT --port DEVICE     program a radio\n"
    "  read --port DEVICE -o FILE.DAT     read a radio\n"
    "\n"
    "Options: --help, --version\n";

// Each subcommand takes its own arguments, argv[0] being its name.
struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr Subcommand subcommands[] = {
    {"image", imageCommand},     {"decode", decodeCommand}, {"report", reportCommand},
    {"program", programCommand}, {"read", readCommand},
};

}  // namespace

int run(int argc, char** argv) {
    if (argc >= 2) {
        for (const Subcommand& s : subcommands) {
            if (std::strcmp(argv[1], s.name) == 0) return s.run(argc - 1, argv + 1);
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            return 0;
        }
        if (std::strcmp(argv[1], "--help") == 0) {
            std::fputs(usageText, stdout);
            return 0;
        }
    }
    std::fputs(usageText, stderr);
    return 2;
}

}  // namespace cli
