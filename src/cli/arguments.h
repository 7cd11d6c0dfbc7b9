#pragma once
// The arguments of one subcommand: options that take a value, options that
// stand alone, at most two operands, and the --help and --version every
// subcommand answers.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CommandSyntax {
    std::string name;   // messages start with "zorvin NAME: "
    std::string usage;  // shown by --help, and after a usage error
    std::vector<std::string> valueOptions;
    std::vector<std::string> flags;
    bool takesOperand = false;
    bool takesSecondOperand = false;  // after the first, as diff's second data file
};

struct ParsedArguments {
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;
    std::string operand;
    std::string secondOperand;

    bool given(std::string_view option) const { return values.contains(option); }
    bool flag(std::string_view option) const { return flags.contains(option); }
    std::string value(std::string_view option, const std::string& otherwise = "") const {
        auto it = values.find(option);
        return it == values.end() ? otherwise : it->second;
    }
};

// Reads argv[1..argc-1] (argv[0] is the subcommand's name). Returns nothing
// when the subcommand must end at once, with `status` 0 after --help or
// --version and 2 after wrong usage (message and usage on standard error).
std::optional<ParsedArguments> parseArguments(int argc, char** argv, const CommandSyntax& syntax,
                                              int& status);

// Prints "zorvin NAME: message" and the usage on standard error; returns 2.
int usageError(const CommandSyntax& syntax, const std::string& message);

// Prints "zorvin NAME: message" on standard error; returns 1.
int commandFailure(const CommandSyntax& syntax, const std::string& message);

}  // namespace cli
