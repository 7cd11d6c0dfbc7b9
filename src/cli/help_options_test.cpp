// Every help, zorvin's own and each subcommand's, lists exactly the options
// that its parser takes, each description starting in one column.

#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace {

using cli::CommandSyntax;

// An option line of a usage: "  -q, --quiet        no progress", the names
// and value before the description.
struct OptionLine {
    std::set<std::string> names;
    std::size_t descriptionColumn = 0;  // 0: the description is on the lines below
};

// What optionsOfUsage gathers from one usage text. Sets are enough: a repeated name or column does
// not matter, and a second entry in columns already shows a misaligned description.
struct UsageOptions {
    std::set<std::string> names;
    std::set<std::size_t> columns;  // where descriptions and their further lines start
};

UsageOptions optionsOfUsage(const std::string& usage) {
    // The name is the second group. The first one demands a line start, blank or comma before the
    // hyphen, so the "-out" in "time-out" is not taken for an option.
    static const std::regex optionName("(^|[ ,])(--?[a-zA-Z][a-z0-9-]*)");
    UsageOptions found;
    std::istringstream lines(usage);
    bool inOption = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) == 0) {
            // The first double blank after the indentation ends the names. The search starts at 2
            // because the indentation is itself a double blank.
            const std::size_t gap = line.find("  ", 2);
            // For "  --port DEVICE   the device" the gap is at 15, so the head is the 13
            // characters "--port DEVICE". Without a gap the whole rest of the line is the head.
            const std::string head = line.substr(2, gap == std::string::npos ? gap : gap - 2);
            for (std::sregex_iterator m(head.begin(), head.end(), optionName), end; m != end; ++m)
                found.names.insert((*m)[2]);
            if (gap != std::string::npos) found.columns.insert(line.find_first_not_of(' ', gap));
            inOption = true;
        } else if (inOption && line.rfind("   ", 0) == 0) {
            // A further line of a description, indented by at least three blanks. It counts only
            // below an option line, as the list of subcommands has deeply indented lines too.
            found.columns.insert(line.find_first_not_of(' '));
        } else {
            // Any other line, an empty one included, ends the description.
            inOption = false;
        }
    }
    return found;
}

std::set<std::string> acceptedOptions(const CommandSyntax& syntax) {
    // These three are expected of every command, although no syntax lists them.
    std::set<std::string> names{"-h", "--help", "--version"};
    for (const auto* list : {&syntax.valueOptions, &syntax.flags, &syntax.repeatableOptions})
        names.insert(list->begin(), list->end());
    return names;
}

std::string commandName(const CommandSyntax& syntax) {
    return syntax.name.empty() ? "zorvin" : "zorvin " + syntax.name;
}

TEST(HelpOptionsTest, EveryHelpListsExactlyTheOptionsItsParserTakes) {
    const std::vector<const CommandSyntax*> syntaxes = cli::commandSyntaxes();
    // With no subcommand in the list the loop would have next to nothing to check and still pass.
    ASSERT_GT(syntaxes.size(), 1u);
    for (const CommandSyntax* syntax : syntaxes) {
        // Comparing whole sets catches both directions: an option that the help leaves out and one
        // that the parser does not take.
        EXPECT_EQ(optionsOfUsage(syntax->usage).names, acceptedOptions(*syntax))
            << commandName(*syntax) << " --help:\n"
            << syntax->usage;
    }
}

TEST(HelpOptionsTest, EveryHelpStartsItsOptionDescriptionsInOneColumn) {
    for (const CommandSyntax* syntax : cli::commandSyntaxes()) {
        // Exactly one column also fails a usage in which no description was found at all.
        EXPECT_EQ(optionsOfUsage(syntax->usage).columns.size(), 1u)
            << commandName(*syntax) << " --help:\n"
            << syntax->usage;
    }
}

TEST(HelpOptionsTest, ReadsTheOptionsAndColumnsOfAUsage) {
    const UsageOptions usage = optionsOfUsage(
        "Usage: zorvin x [--port DEVICE]\n"
        "A line about --other, which is no option line.\n"
        "\n"
        "  --port DEVICE   the device\n"
        "                  and more about it\n"
        "  -q, --quiet     no progress\n"
        "  --printer DESTINATION\n"
        "                 where it goes\n"
        "  image FILE.DAT --wire  a subcommand's line\n");
    // Neither --other, in running text, nor --wire, on a subcommand's line, may appear: their
    // lines do not start with two blanks and a hyphen.
    EXPECT_EQ(usage.names, (std::set<std::string>{"--port", "-q", "--quiet", "--printer"}));
    // Column 17 comes from the line below --printer, which has no description of its own; the
    // other descriptions start at 18.
    EXPECT_EQ(usage.columns, (std::set<std::size_t>{18, 17}));
}

}  // namespace
