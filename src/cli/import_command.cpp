/*
 * Turns a channel list in CSV into a radio data file. The command parses and checks its arguments,
 * prepares the base data, reads the whole list as text and hands all three to
 * radio::readChannelList, which gives back the new data, refusals and notes. Nothing is written
 * until the refusals are known to be none, so a refused list leaves the output path untouched.
 * Wrong usage is told before any file is opened.
 */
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

// The option names here must match those importCommand looks up. The first list holds the options
// that take a value, the second the flags that stand alone.
const CommandSyntax syntax{
    "import",
    std::string(
        "Usage: zorvin import LIST.csv -o OUT.DAT [--base FILE.DAT] [--band uhf|vhf]\n"
        "                    [--locations A-B] [--renumber] [--nfm-as-fm]\n"
        "Makes a data file of a channel list in CHIRP's CSV layout, as export writes it\n"
        "or CHIRP does (RxDtcsCode and CrossMode are written by CHIRP since January\n"
        "2023; older lists without them are read too). Columns are found by name;\n"
        "others, such as Name, Power and Comment, are ignored. Every value is checked\n"
        "with the channel editor's rules and the channels with the programming data\n"
        "check; every refusal is told with its line and column, and then nothing is\n"
        "written. A row with Duplex off only receives: its RX tone is the receive half\n"
        "of its tone mode. At most 8 rows may be chosen. Channels that the list does\n"
        "not have are empty.\n"
        "\n"
        "  -o OUT.DAT        the data file to write (required; \"-\" is standard output)\n"
        "  --base FILE.DAT   the radio-wide data (battery save, timers) of FILE.DAT rather\n"
        "                    than those of a new start; a missing or empty BusyLockout,\n"
        "                    CtcssLockout, TxTimeOut or TxInhibit takes the value of its\n"
        "                    channel there, and a channel empty in both stays as stored\n"
        "  --band uhf|vhf    the band; without it, the band of the listed frequencies\n"
        "  --locations A-B   only the rows whose Location lies in A to B\n"
        "  --renumber        the chosen rows are channels 1, 2, ... in file order,\n"
        "                    whatever their Locations\n"
        "  --nfm-as-fm       take rows of Mode NFM as FM, each told as a note; this radio\n"
        "                    has FM only, and NFM is refused without it\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin import fleet.csv --base FLEET.DAT -o NEW.DAT\n"
                    "Example: zorvin import \"EU LPD and PMR Channels.csv\" --locations 71-78 \\\n"
                    "             --renumber --nfm-as-fm -o PMR.DAT\n"),
    {"-o", "--base", "--band", "--locations"},
    {"--renumber", "--nfm-as-fm"},
    true};

// The range of "A-B", two Location numbers with A at most B.
std::optional<radio::ChannelListOptions::Range> locationRange(const std::string& text) {
    // The text is split at its first dash, so "71-78" gives 71 and 78. In "1-2-3" the second part
    // is "2-3", which is refused for its dash, and "-5" is refused for its empty first part.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string first = text.substr(0, dash);
    const std::string second = text.substr(dash + 1);
    // Digits only, so signs and blanks are refused. At most nine of them keep the value at or
    // below 999999999, which stoll converts without throwing.
    const auto number = [](const std::string& digits) -> std::optional<long long> {
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoll(digits);
    };
    const std::optional<long long> a = number(first);
    const std::optional<long long> b = number(second);
    // Equal ends are a valid range of one Location: "5-5" passes, "8-5" does not.
    if (!a || !b || *a > *b) return std::nullopt;
    return radio::ChannelListOptions::Range{*a, *b};
}

}  // namespace

int importCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    // Parsing may end the command by itself; status then already holds the exit status.
    if (!args) return status;
    const std::string& input = args->operand;
    const std::string out = args->value("-o");
    const std::string bandName = args->value("--band");
    if (input.empty()) return usageError(syntax, "missing LIST");
    if (out.empty()) return usageError(syntax, "missing -o OUT.DAT");
    // Tests whether the option was given, not whether its value is empty, so an empty band name is
    // refused too. Past this point a given band is one of the two names, which the choice below
    // relies on.
    if (args->given("--band") && bandName != "uhf" && bandName != "vhf")
        return usageError(syntax, "--band takes uhf or vhf, not " + quotedName(bandName));
    radio::ChannelListOptions options;
    // Without --band the option stays unset, which leaves the band to be taken from the listed
    // frequencies.
    if (args->given("--band"))
        options.band = bandName == "vhf" ? radio::Band::Vhf : radio::Band::Uhf;
    if (args->given("--locations")) {
        const std::string range = args->value("--locations");
        options.locations = locationRange(range);
        // Here an empty optional means a malformed range; without --locations it stays empty and
        // means no limit.
        if (!options.locations)
            return usageError(syntax,
                              "--locations takes A-B, two Location numbers with A at "
                              "most B, not " +
                                  quotedName(range));
    }
    options.renumber = args->flag("--renumber");
    options.nfmAsFm = args->flag("--nfm-as-fm");

    radio::RadioData base;
    radio::SessionState session;
    // Without --base these start-up defaults are the base that the list is read onto.
    radio::resetRadioData(base, session);
    // The loader has already printed its reason, so only the status is left to return.
    if (args->given("--base") && !loadDataFileAt(args->value("--base"), base, session)) return 1;
    std::string text;
    if (!readPathFile(input, text)) return 1;

    const radio::ChannelListRead list = radio::readChannelList(text, base, options);
    const auto at = [&](int line, const std::string& column) {
        return quotedName(input) + ": line " + std::to_string(line) + ": " + column + ": ";
    };
    // The result of commandFailure is dropped on purpose: the loop goes on so that the user sees
    // every refusal in one run.
    for (const radio::ImportRefusal& refusal : list.refusals)
        commandFailure(syntax, at(refusal.line, refusal.column) + refusal.rule);
    if (!list.refusals.empty()) return 1;
    if (!saveDataFileAt(out, list.data)) return 1;
    // Notes don't change the status, and come after the save, so a failed write is told without
    // them.
    for (const radio::ImportNote& note : list.notes)
        commandFailure(syntax, at(note.line, note.column) + "note: " + note.text);
    return 0;
}

}  // namespace cli
