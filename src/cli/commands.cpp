#include "cli/commands.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cli/decode_command.h"
#include "cli/diff_command.h"
#include "cli/export_command.h"
#include "cli/full_screen.h"
#include "cli/image_command.h"
#include "cli/import_command.h"
#include "cli/program_command.h"
#include "cli/read_command.h"
#include "cli/report_command.h"
#include "cli/verify_command.h"

namespace cli {
namespace {

constexpr const char* usageText =
    "Usage: zorvin [--com1 DEVICE] [--com2 DEVICE] [--printer DESTINATION]\n"
    "       zorvin SUBCOMMAND ...\n"
    "Programming software for the ZORVIN eight-channel hand-held radio.\n"
    "Without a subcommand: the full-screen program in this terminal and directory.\n"
    "COM1 and COM2 default to $ZORVIN_COM1 and $ZORVIN_COM2, else /dev/ttyS0 and\n"
    "/dev/ttyS1 (the device \"sim\" is a simulated radio); the printer to\n"
    "$ZORVIN_PRINTER, else the default queue of the printing service.\n"
    "\n"
    "Subcommands:\n"
    "  image FILE.DAT [-o OUT] [--wire]   radio image (or wire stream) of a data file\n"
    "  decode WIRE.BIN -o OUT.DAT [--lenient]  data file from a wire stream\n"
    "  decode --image IMAGE.BIN -o OUT.DAT  data file from a 256-byte image\n"
    "  report FILE.DAT [--name NAME] [-o OUT]  the printed report's lines\n"
    "  program FILE.DAT --port DEVICE     program a radio\n"
    "  read --port DEVICE -o FILE.DAT     read a radio\n"
    "  verify FILE.DAT --port DEVICE      compare a radio with a data file\n"
    "  export FILE.DAT [-o OUT.csv]       the channels as a CSV channel list\n"
    "  import LIST.csv -o OUT.DAT [--base FILE.DAT] [--band uhf|vhf]\n"
    "                                     a data file from a CSV channel list\n"
    "  diff A.DAT B.DAT                   the differences between two data files\n"
    "\n"
    "Options: --help, --version\n";

// Each subcommand takes its own arguments, argv[0] being its name.
struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

constexpr Subcommand subcommands[] = {
    {"image", imageCommand},     {"decode", decodeCommand}, {"report", reportCommand},
    {"program", programCommand}, {"read", readCommand},     {"verify", verifyCommand},
    {"export", exportCommand},   {"import", importCommand}, {"diff", diffCommand},
};

// No subcommand, or the options of the full-screen program.
bool isFullScreen(int argc, char** argv) {
    if (argc < 2) return true;
    for (const char* option : {"--com1", "--com2", "--printer"}) {
        if (std::strncmp(argv[1], option, std::strlen(option)) == 0) return true;
    }
    return false;
}

}  // namespace

int run(int argc, char** argv) {
    if (isFullScreen(argc, argv)) return fullScreenCommand(argc, argv);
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
