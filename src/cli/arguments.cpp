/*
 * Turns an argument vector into options, values and operands, and prints what help, version or
 * wrong usage call for. ArgumentReader walks argv once, sending each word to takeOperand or
 * takeOption, and takeValue moves the same index past a value it consumes. Any step may set
 * settled_, which ends the walk, so the first help, version or error met decides the outcome.
 * readArguments runs a reader without printing; parseArguments maps its outcome to output and an
 * exit status.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cstdio>

#include "cli/quoted_name.h"

namespace cli {
namespace {

using Outcome = ArgumentReading::Outcome;

bool listed(const std::vector<std::string>& options, std::string_view name) {
    return std::find(options.begin(), options.end(), name) != options.end();
}

// A lone "-" and an empty argument are too short to count, so both become operands. "--" does
// count, which is why read() tests for it first.
bool isOption(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-';
}

// An option as it was written: its name, and a value written into the same
// argument ("--port=DEVICE", "-oOUT").
struct OptionWord {
    std::string name;
    std::optional<std::string> attached;
};

// A long option splits at its first "=": "--name=A=B" gives "--name" and "A=B", and "--name="
// gives an attached empty value, which is not the same as none. A short option splits after two
// characters only if the syntax lists it as taking a value, so "-oout.bin" gives "-o" and
// "out.bin", while an unlisted "-xy" stays whole.
OptionWord optionWord(std::string_view arg, const CommandSyntax& syntax) {
    if (arg.starts_with("--")) {
        const std::size_t equals = arg.find('=');
        if (equals == std::string_view::npos) return {std::string(arg), std::nullopt};
        return {std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1))};
    }
    const std::string shortName(arg.substr(0, 2));
    if (arg.size() > 2 &&
        (listed(syntax.valueOptions, shortName) || listed(syntax.repeatableOptions, shortName)))
        return {shortName, std::string(arg.substr(2))};
    return {std::string(arg), std::nullopt};
}

// Reads the arguments one by one; each step either goes on or settles the
// outcome.
class ArgumentReader {
  public:
    ArgumentReader(int argc, char** argv, const CommandSyntax& syntax)
        : argc_(argc), argv_(argv), syntax_(syntax) {}

    ArgumentReading read() {
        bool optionsEnded = false;
        for (index_ = 1; index_ < argc_ && !settled_; ++index_) {
            const std::string_view arg = argv_[index_];
            // Once the options have ended, a further "--" is an operand.
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
            } else if (optionsEnded || !isOption(arg)) {
                takeOperand(arg);
            } else {
                takeOption(arg);
            }
        }
        return reading_;
    }

  private:
    void settle(Outcome outcome, std::string wrong = "") {
        reading_.outcome = outcome;
        reading_.wrong = std::move(wrong);
        settled_ = true;
    }

    void takeOperand(std::string_view arg) {
        ParsedArguments& parsed = reading_.arguments;
        // operandIndex, not the text, tells whether the first operand was taken: reading starts at
        // 1, so 0 means none, and an empty first operand still counts.
        if (syntax_.takesSecondOperand && parsed.operandIndex != 0 &&
            parsed.secondOperand.empty()) {
            parsed.secondOperand = arg;
            return;
        }
        if (!syntax_.takesOperand || parsed.operandIndex != 0)
            return settle(Outcome::WrongUsage, "unexpected argument " + quotedWord(arg));
        parsed.operand = arg;
        parsed.operandIndex = index_;
        // The outcome keeps its default, Run; operandIndex tells the caller where the subcommand's
        // arguments start.
        if (syntax_.operandIsCommand) settled_ = true;  // the rest is the subcommand's
    }

    void takeOption(std::string_view arg) {
        const OptionWord option = optionWord(arg, syntax_);
        const bool help = option.name == "-h" || option.name == "--help";
        const bool flag = help || option.name == "--version" || listed(syntax_.flags, option.name);
        // Tested before help and version act, so "--help=me" is wrong usage and not a request for
        // help.
        if (flag && option.attached)
            return settle(Outcome::WrongUsage,
                          "option " + quotedWord(option.name) + " takes no value");
        if (help) return settle(Outcome::Help);
        if (option.name == "--version") return settle(Outcome::Version);
        if (flag) {
            reading_.arguments.flags.insert(option.name);
        } else if (listed(syntax_.valueOptions, option.name) ||
                   listed(syntax_.repeatableOptions, option.name)) {
            takeValue(option);
        } else {
            settle(Outcome::WrongUsage, "unknown option " + quotedWord(arg));
        }
    }

    void takeValue(const OptionWord& option) {
        ParsedArguments& parsed = reading_.arguments;
        const std::string name = quotedWord(option.name);
        // Tested before the value is looked for, so "-o a -o" is reported as given twice, not as
        // lacking a value.
        if (parsed.given(option.name) && !listed(syntax_.repeatableOptions, option.name))
            return settle(Outcome::WrongUsage, "option " + name + " given twice");
        if (!option.attached && index_ + 1 == argc_)
            return settle(Outcome::WrongUsage, "option " + name + " needs a value");
        // The index moves only when no value is attached, and the check above keeps it below
        // argc_.
        parsed.values[option.name].push_back(option.attached ? *option.attached : argv_[++index_]);
    }

    int argc_;
    char** argv_;
    const CommandSyntax& syntax_;
    int index_ = 1;
    bool settled_ = false;
    ArgumentReading reading_;
};

std::string commandWords(const CommandSyntax& syntax) {
    return syntax.name.empty() ? "zorvin" : "zorvin " + syntax.name;
}

}  // namespace

ArgumentReading readArguments(int argc, char** argv, const CommandSyntax& syntax) {
    return ArgumentReader(argc, argv, syntax).read();
}

std::optional<ParsedArguments> parseArguments(int argc, char** argv, const CommandSyntax& syntax,
                                              int& status) {
    ArgumentReading reading = readArguments(argc, argv, syntax);
    status = 0;
    switch (reading.outcome) {
        case Outcome::Run:
            return std::move(reading.arguments);
        case Outcome::Help:
            std::fputs(syntax.usage.c_str(), stdout);
            break;
        case Outcome::Version:
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            break;
        case Outcome::WrongUsage:
            status = usageError(syntax, reading.wrong);
            break;
    }
    return std::nullopt;
}

int usageError(const CommandSyntax& syntax, const std::string& message) {
    const std::string command = commandWords(syntax);
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", command.c_str(), message.c_str(),
                 command.c_str());
    return 2;
}

int commandFailure(const CommandSyntax& syntax, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", commandWords(syntax).c_str(), message.c_str());
    return 1;
}

}  // namespace cli
