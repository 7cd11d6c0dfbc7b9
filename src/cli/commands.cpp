/*
 * Chooses between the full-screen program and a subcommand by the first operand of the command
 * line. The arguments before it are parsed with the syntax of zorvin itself; without an operand
 * they become the settings of the full-screen program, otherwise the operand is looked up in a
 * table and its function gets the rest of the command line. The same table supplies the list of
 * syntaxes, so a new entry becomes both runnable and listed. The exit status of whatever was run
 * goes back to the caller unchanged.
 */
#include "cli/commands.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/decode_command.h"
#include "cli/diff_command.h"
#include "cli/export_command.h"
#include "cli/full_screen.h"
#include "cli/image_command.h"
#include "cli/import_command.h"
#include "cli/messages.h"
#include "cli/ports_command.h"
#include "cli/program_command.h"
#include "cli/quoted_name.h"
#include "cli/read_command.h"
#include "cli/report_command.h"
#include "cli/settings.h"
#include "cli/verify_command.h"
#include "platform/serial_port.h"

namespace cli {
namespace {

// Has to be defined before syntax, which is built from it: namespace-scope objects of one file are
// initialised in the order of their definitions. The first piece is a std::string because + cannot
// join plain literals and pointers.
const std::string usageText =
    std::string(
        "Usage: zorvin [--com1 DEVICE] [--com2 DEVICE] [--printer DESTINATION]\n"
        "       zorvin SUBCOMMAND [ARGUMENT...]\n"
        "Programming software for the ZORVIN eight-channel hand-held radio.\n"
        "Without a subcommand: the full-screen program in this terminal and directory.\n"
        "These three options are the full-screen program's only:\n"
        "\n"
        "  --com1 DEVICE      the device behind COM1 (default $ZORVIN_COM1, else\n"
        "                     ") +
    platform::defaultCom1Device +
    std::string(
        ")\n"
        "  --com2 DEVICE      the device behind COM2 (default $ZORVIN_COM2, else\n"
        "                     ") +
    platform::defaultCom2Device +
    std::string(
        ")\n"
        "  --printer DESTINATION\n"
        "                     where Print goes: a queue of the printing service, a\n"
        "                     printer device file or file:PATH (default\n"
        "                     $ZORVIN_PRINTER, else the default queue of the printing\n"
        "                     service)\n"
        "A DEVICE is a serial device, sim for a simulated radio, or sim:FILE for the\n"
        "simulated radio whose memory is kept in FILE.\n"
        "\n"
        "Subcommands (zorvin SUBCOMMAND --help tells more):\n"
        "  image FILE.DAT [-o OUT] [--wire]   radio image (or wire stream) of a data file\n"
        "  decode WIRE.BIN -o OUT.DAT [--lenient]  data file from a wire stream\n"
        "  decode --image IMAGE.BIN -o OUT.DAT  data file from a 256-byte image\n"
        "  report FILE.DAT [--name NAME] [-o OUT]  the printed report's lines\n"
        "  program FILE.DAT --port DEVICE [--port DEVICE ...] [--trace FILE] [-q]\n"
        "                                     program a radio, or several at once\n"
        "  read --port DEVICE -o FILE.DAT [--trace FILE] [-q]  read a radio\n"
        "  verify FILE.DAT --port DEVICE [--trace FILE] [-q]\n"
        "                                     compare a radio with a data file\n"
        "  export FILE.DAT [-o OUT.csv]       the channels as a CSV channel list\n"
        "  import LIST.csv -o OUT.DAT [--base FILE.DAT] [--band uhf|vhf]\n"
        "                                     a data file from a CSV channel list\n"
        "  diff A.DAT B.DAT                   the differences between two data files\n"
        "  ports                              the serial ports of this machine\n"
        "A file to read given as \"-\" is standard input; -o - is standard output.\n"
        "--trace FILE (ZORVIN_TRACE=FILE for the full-screen program) writes every\n"
        "byte sent and received to FILE: the first thing to try when a cable does not\n"
        "work, for example: zorvin read --port /dev/ttyUSB0 -o radio.dat --trace t.txt\n"
        "\n") +
    commonOptionsUsage;

// The options with a value come from settingOptions and there are no flags, which is why run can
// treat whatever it finds in args->values as an option of the full-screen program.
const CommandSyntax syntax{"", usageText, settingOptions(), {}, true, true};

// Each subcommand takes its own arguments, argv[0] being its name.
struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
    // A function instead of a reference to the syntax: the address of a function is a constant
    // that the constexpr table can hold, while the syntaxes themselves are built when the program
    // starts.
    const CommandSyntax& (*syntax)();
};

// Names must be unique, since the lookup stops at the first match. The order here is also the
// order in which commandSyntaxes lists them.
constexpr Subcommand subcommands[] = {
    {"image", imageCommand, imageSyntax},    {"decode", decodeCommand, decodeSyntax},
    {"report", reportCommand, reportSyntax}, {"program", programCommand, programSyntax},
    {"read", readCommand, readSyntax},       {"verify", verifyCommand, verifySyntax},
    {"export", exportCommand, exportSyntax}, {"import", importCommand, importSyntax},
    {"diff", diffCommand, diffSyntax},       {"ports", portsCommand, portsSyntax},
};

// Matches the whole name and its case, so neither "Read" nor "rea" finds "read". An unknown name
// gives null, which the caller has to check before using the entry.
const Subcommand* subcommandNamed(const std::string& name) {
    for (const Subcommand& s : subcommands) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

}  // namespace

std::vector<const CommandSyntax*> commandSyntaxes() {
    std::vector<const CommandSyntax*> all{&syntax};
    // Takes the address of the object behind the returned reference, so the list points to the
    // very syntaxes that the parsers use, not to copies.
    for (const Subcommand& s : subcommands) all.push_back(&s.syntax());
    return all;
}

int run(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    // No arguments means that the run ends here, with the exit status that parseArguments left in
    // status.
    if (!args) return status;
    // Index 0 is the program's own name in argv, so it can stand for "no operand given".
    if (args->operandIndex == 0) return fullScreenCommand(settingsOf(*args, std::getenv));
    const Subcommand* subcommand = subcommandNamed(args->operand);
    if (subcommand == nullptr)
        return usageError(syntax, "unknown command " + quotedWord(args->operand));
    // Options placed before the subcommand land here, as in "zorvin --com1 sim read": they are
    // refused instead of being silently dropped. One of them is enough for the message.
    if (!args->values.empty()) {
        return usageError(syntax, "option " + quotedWord(args->values.begin()->first) +
                                      " is for the full-screen program, not for " +
                                      quotedWord(subcommand->name));
    }
    // Set before the subcommand runs, so that what it prints can already go under its name.
    setMessageCommand(subcommand->name);
    // Shifts the arguments so that argv[0] is the subcommand's name: for "zorvin diff A.DAT B.DAT"
    // the index is 1, and diffCommand gets argc 3 and an argv that starts at "diff".
    return subcommand->run(argc - args->operandIndex, argv + args->operandIndex);
}

}  // namespace cli
