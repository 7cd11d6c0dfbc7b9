/*
 * Writes the channels of a data file as a CSV channel list. The list is built completely in memory
 * together with its refusals and warnings, and these decide what happens next: a single refusal
 * stops the command before the output is opened, while warnings are told after a successful write
 * and leave the exit status at 0.
 */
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
    std::string(
        "Usage: zorvin export FILE.DAT [-o OUT.csv]\n"
        "Writes the channels of a data file as a channel list in CHIRP's CSV layout:\n"
        "CHIRP's current columns in its order (Location, Name, Frequency, Duplex,\n"
        "Offset, Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode,\n"
        "CrossMode, Mode, TStep, Skip, Comment), then this radio's BusyLockout,\n"
        "CtcssLockout, TxTimeOut and TxInhibit; one row per channel whose RX frequency\n"
        "is above 100 MHz, and a TX frequency of 100 MHz or less is Duplex off. What\n"
        "the list cannot say exactly is refused, naming the channel, and then nothing\n"
        "is written. What import would not take back as it is (a TX tone without a TX\n"
        "frequency, a CTCSS tone beside a DCS code, a time-out or inhibit switch on\n"
        "while the Time Out Timer is off) is written all the same, each with a warning.\n"
        "\n"
        "  -o OUT.csv  write to OUT.csv instead of standard output (\"-\" is standard output)\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin export FLEET.DAT -o fleet.csv\n"),
    {"-o"},
    {},
    true};

}  // namespace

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
    const auto about = [&](const radio::ExportRefusal& message) {
        // Channel 0 marks a message that belongs to no single channel, so its prefix is the file
        // name alone; for channel 3 the prefix goes on with "channel 3: ".
        const std::string channel =
            message.channel == 0 ? "" : "channel " + std::to_string(message.channel) + ": ";
        return quotedName(input) + ": " + channel;
    };
    // The result of commandFailure is not used, so the loop goes on and the user sees every
    // refusal in one run.
    for (const radio::ExportRefusal& refusal : list.refusals)
        commandFailure(syntax, about(refusal) + refusal.rule);
    // Has to stay ahead of the write: an existing output file is then left as it was when the list
    // is refused.
    if (!list.refusals.empty()) return 1;
    if (!writePathFile(args->value("-o", "-"), list.text)) return 1;
    // Told only once the list is written, so a failed write is not followed by warnings about a
    // list that does not exist.
    for (const radio::ExportRefusal& warning : list.warnings)
        commandFailure(syntax, about(warning) + "warning: " + warning.rule);
    return 0;
}

}  // namespace cli
