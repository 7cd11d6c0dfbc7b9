#include "cli/export_command.h"

#include <string>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "radio/channel_list.h"
#include "radio/radio_data.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "export",
    std::string("Usage: zorvin export FILE.DAT [-o OUT.csv]\n"
                "Writes the channels of a data file as a channel list in CHIRP's CSV layout\n"
                "(Location, Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, DtcsCode,\n"
                "DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep) followed by this radio's\n"
                "BusyLockout, CtcssLockout, TxTimeOut and TxInhibit, one row per programmed\n"
                "channel. What the list cannot say exactly is refused, naming the channel, and\n"
                "then nothing is written.\n"
                "\n"
                "  -o OUT.csv         write to OUT.csv instead of standard output (\"-\" is\n"
                "                     standard output)\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin export FLEET.DAT -o fleet.csv\n"),
    {"-o"},
    {},
    true};

}  // namespace

const CommandSyntax& exportSyntax() {
    return syntax;
}

int exportCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& input = args->operand;
    if (input.empty()) return usageError(syntax, "missing FILE");

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(input, data, session)) return 1;
    const radio::ChannelListWritten list = radio::writeChannelList(data);
    for (const radio::ExportRefusal& refusal : list.refusals) {
        const std::string channel =
            refusal.channel == 0 ? "" : "channel " + std::to_string(refusal.channel) + ": ";
        commandFailure(syntax, quotedName(input) + ": " + channel + refusal.rule);
    }
    if (!list.refusals.empty()) return 1;
    return writePathFile(args->value("-o", "-"), list.text) ? 0 : 1;
}

}  // namespace cli
