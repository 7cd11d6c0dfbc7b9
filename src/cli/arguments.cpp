#include "cli/arguments.h"

#include <algorithm>
#include <cstdio>

#include "cli/quoted_name.h"

namespace cli {
namespace {

bool listed(const std::vector<std::string>& options, std::string_view arg) {
    return std::find(options.begin(), options.end(), arg) != options.end();
}

}  // namespace

std::optional<ParsedArguments> parseArguments(int argc, char** argv, const CommandSyntax& syntax,
                                              int& status) {
    ParsedArguments parsed;
    int operands = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::fputs(syntax.usage.c_str(), stdout);
            status = 0;
            return std::nullopt;
        }
        if (arg == "--version") {
            std::printf("zorvin %s\n", ZORVIN_VERSION);
            status = 0;
            return std::nullopt;
        }
        if (listed(syntax.valueOptions, arg)) {
            if (i + 1 == argc || parsed.given(arg)) {
                status =
                    usageError(syntax, arg + (i + 1 == argc ? " needs a value" : " given twice"));
                return std::nullopt;
            }
            parsed.values[arg] = argv[++i];
        } else if (listed(syntax.flags, arg)) {
            parsed.flags.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            status = usageError(syntax, "unknown option " + quotedName(arg));
            return std::nullopt;
        } else if (syntax.takesOperand && operands == 0) {
            parsed.operand = arg;
            ++operands;
        } else if (syntax.takesSecondOperand && operands == 1) {
            parsed.secondOperand = arg;
            ++operands;
        } else {
            status = usageError(syntax, "unexpected argument " + quotedName(arg));
            return std::nullopt;
        }
    }
    return parsed;
}

int usageError(const CommandSyntax& syntax, const std::string& message) {
    std::fprintf(stderr, "zorvin %s: %s\n", syntax.name.c_str(), message.c_str());
    std::fputs(syntax.usage.c_str(), stderr);
    return 2;
}

int commandFailure(const CommandSyntax& syntax, const std::string& message) {
    std::fprintf(stderr, "zorvin %s: %s\n", syntax.name.c_str(), message.c_str());
    return 1;
}

}  // namespace cli
