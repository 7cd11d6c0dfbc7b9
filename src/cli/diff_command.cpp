/*
 * Compares two data files and prints their differences, with exit statuses in the manner of
 * diff(1). Both files are loaded completely before the comparison, and the lines are gathered into
 * one text for a single write. Failures to read or write return a status of their own, so that 1
 * keeps meaning "the files differ".
 */
#include "cli/diff_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/path_files.h"
#include "radio/data_set_diff.h"
#include "radio/radio_data.h"

namespace cli {
namespace {

const CommandSyntax syntax{
    "diff",
    std::string("Usage: zorvin diff A.DAT B.DAT\n"
                "Compares two data files item by item and prints each difference on a line of\n"
                "its own: \"channel N: ITEM: A-value -> B-value\", the radio-wide items by name.\n"
                "Exit status 0 when they are the same, 1 when they differ, 2 on wrong usage or\n"
                "when a file cannot be read.\n"
                "\n") +
        commonOptionsUsage +
        std::string("\n"
                    "Example: zorvin diff OLD.DAT NEW.DAT\n"),
    {},
    {},
    true,
    false,
    {},
    true};

// A file that cannot be read is trouble, not a difference.
constexpr int troubleStatus = 2;

}  // namespace

const CommandSyntax& diffSyntax() {
    return syntax;
}

int diffCommand(int argc, char** argv) {
    int status = 0;
    const auto args = parseArguments(argc, argv, syntax, status);
    if (!args) return status;
    // One check covers a missing second file as well as no file at all.
    if (args->secondOperand.empty()) return usageError(syntax, "two data files are needed");

    radio::RadioData a, b;
    // Shared by both loads, as the session plays no part in the comparison.
    radio::SessionState session;
    if (!loadDataFileAt(args->operand, a, session)) return troubleStatus;
    if (!loadDataFileAt(args->secondOperand, b, session)) return troubleStatus;
    const std::vector<std::string> lines = radio::dataSetDifferences(a, b);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    // A failed write must not end in 0 or 1, which a script would take for the result of the
    // comparison.
    if (!writePathFile("-", text)) return troubleStatus;
    return lines.empty() ? 0 : 1;
}

}  // namespace cli
