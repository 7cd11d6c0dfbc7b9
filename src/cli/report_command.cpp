/*
 * Loads a data file, formats it into report blocks and writes the joined lines in one go. The text
 * is complete before the output is opened for writing, so a file that fails to load never disturbs
 * OUT.
 */
#include "cli/report_command.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "radio/radio_data.h"
#include "radio/report_lines.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "report",
    std::string("Usage: zorvin report FILE.DAT [--name NAME] [-o OUT]\n"
                "Writes the printed report of a data file, one line feed after each line.\n"
                "FILE.DAT \"-\" is standard input.\n"
                "\n"
                "  --name NAME        print NAME on the report's FILE NAME line\n"
                "  -o OUT             write to OUT instead of standard output (\"-\" is\n"
                "                     standard output)\n") +
        commonOptionsUsage,
    {"--name", "-o"},
    {},
    true};

}  // namespace

// The returned reference stays valid for the whole run, because the object has static storage.
const CommandSyntax& reportSyntax() {
    return syntax;
}

int reportCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    if (args->operand.empty()) return usageError(syntax, "missing FILE");

    radio::RadioData data;
    radio::SessionState session;
    if (!loadDataFileAt(args->operand, data, session)) return 1;

    std::string text;
    // Blocks are joined with nothing between them: a block of two lines and one of a single line
    // give three lines of text. Blank lines in the report must therefore come from the blocks
    // themselves.
    for (const auto& block : radio::reportBlocks(data, args->value("--name")))
        for (const std::string& line : block) text += line + "\n";
    // Without -o the fallback "-" selects standard output, so both cases take the same path.
    return writePathFile(args->value("-o", "-"), text) ? 0 : 1;
}

}  // namespace cli
