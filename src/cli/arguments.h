#pragma once
// The arguments of the program and of each subcommand, read by one set of
// rules: options that take a value (`--port DEVICE`, `--port=DEVICE`, and
// for a short option `-o OUT` or `-oOUT`), options that stand alone, at most
// one operand, and the -h, --help and --version that every command answers.
// Options and the operand come in any order; "--" ends the options, and a
// lone "-" is an operand (standard input or output, as the command says).
// The value of an option is the next argument whatever it looks like.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CommandSyntax {
    std::string name;   // messages start with "zorvin NAME: ", or "zorvin: " without a name
    std::string usage;  // shown by -h and --help
    std::vector<std::string> valueOptions;  // each given at most once
    std::vector<std::string> flags;
    bool takesOperand = false;
    // The operand names a subcommand: the options end before it, and the
    // arguments from it on are the subcommand's own.
    bool operandIsCommand = false;
    // Value options that may be given more than once, each value kept.
    std::vector<std::string> repeatableOptions = {};
    bool takesSecondOperand = false;  // after the first, as diff's second data file
};

struct ParsedArguments {
    // Every value of each option given, in the order given.
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    std::set<std::string, std::less<>> flags;
    std::string operand;
    int operandIndex = 0;  // where the operand stands in argv; 0 without one
    std::string secondOperand;

    bool given(std::string_view option) const { return values.contains(option); }
    bool flag(std::string_view option) const { return flags.contains(option); }
    std::string value(std::string_view option, const std::string& otherwise = "") const {
        auto it = values.find(option);
        return it == values.end() ? otherwise : it->second.front();
    }
    // Each value of a repeatable option; none when it was not given.
    std::vector<std::string> all(std::string_view option) const {
        auto it = values.find(option);
        return it == values.end() ? std::vector<std::string>{} : it->second;
    }
};

// The end of every command's usage: the options that every command takes.
// Every usage lists its options in this form, each description starting in
// the same column as these; an option too long for it has its description on
// the lines below.
inline constexpr const char* commonOptionsUsage =
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n";

// What a command's arguments ask for.
struct ArgumentReading {
    enum class Outcome { Run, Help, Version, WrongUsage };
    Outcome outcome = Outcome::Run;
    ParsedArguments arguments;  // what was read, complete for Run
    std::string wrong;          // for WrongUsage: what was wrong, in one line
};

// Reads argv[1..argc-1] (argv[0] is the command's name) without printing.
// -h, --help and --version take effect where they stand, so that wrong usage
// before them counts first.
ArgumentReading readArguments(int argc, char** argv, const CommandSyntax& syntax);

// readArguments, then what the command must print at once. Returns nothing
// when the command must end, with `status` 0 after the help (on standard
// output) or the version, and 2 after wrong usage (see usageError).
std::optional<ParsedArguments> parseArguments(int argc, char** argv, const CommandSyntax& syntax,
                                              int& status);

// Prints "zorvin NAME: message", then "Try 'zorvin NAME --help'.", on
// standard error; returns 2.
int usageError(const CommandSyntax& syntax, const std::string& message);

// Prints "zorvin NAME: message" on standard error; returns 1.
int commandFailure(const CommandSyntax& syntax, const std::string& message);

}  // namespace cli
