#include "cli/import_command.h"

#include <optional>
#include <string>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "cli/quoted_name.h"
#include "radio/channel_list.h"
#include "radio/radio_data.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "import",
    std::string("Usage: zorvin import LIST.csv -o OUT.DAT [--base FILE.DAT] [--band uhf|vhf]\n"
                "Makes a data file of a channel list in CHIRP's CSV layout, as export writes it\n"
                "or CHIRP does. Columns are found by name; others are ignored. Every value is\n"
                "checked with the channel editor's rules and the channels with the programming\n"
                "data check; every refusal is told with its line and column, and then nothing\n"
                "is written. Channels that the list does not have are empty.\n"
                "\n"
                "  -o OUT.DAT         the data file to write (required; \"-\" is standard\n"
                "                     output)\n"
                "  --base FILE.DAT    the radio-wide data (battery save, timers) of FILE.DAT\n"
                "                     rather than those of a new start\n"
                "  --band uhf|vhf     the band; without it, the band of the listed frequencies\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin import fleet.csv --base FLEET.DAT -o NEW.DAT\n"),
    {"-o", "--base", "--band"},
    {},
    true};

}  // namespace

const CommandSyntax& importSyntax() {
    return syntax;
}

int importCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    const std::string& input = args->operand;
    const std::string out = args->value("-o");
    const std::string bandName = args->value("--band");
    if (input.empty()) return usageError(syntax, "missing LIST");
    if (out.empty()) return usageError(syntax, "missing -o OUT.DAT");
    if (args->given("--band") && bandName != "uhf" && bandName != "vhf")
        return usageError(syntax, "--band takes uhf or vhf, not " + quotedName(bandName));
    std::optional<int16_t> band;
    if (args->given("--band")) band = bandName == "vhf" ? radio::Band::Vhf : radio::Band::Uhf;

    radio::RadioData base;
    radio::SessionState session;
    radio::resetRadioData(base, session);
    if (args->given("--base") && !loadDataFileAt(args->value("--base"), base, session)) return 1;
    std::string text;
    if (!readPathFile(input, text)) return 1;

    const radio::ChannelListRead list = radio::readChannelList(text, base, band);
    for (const radio::ImportRefusal& refusal : list.refusals) {
        commandFailure(syntax, quotedName(input) + ": line " + std::to_string(refusal.line) + ": " +
                                   refusal.column + ": " + refusal.rule);
    }
    if (!list.refusals.empty()) return 1;
    return saveDataFileAt(out, list.data) ? 0 : 1;
}

}  // namespace cli
