#include "cli/messages.h"

#include <cstdio>
#include <string>

#include "cli/quoted_name.h"

namespace cli {
namespace {

// The start of every message, as the C library keeps the program's name
// for its own: one for the process.
std::string& messageSource() {
    static std::string source = "zorvin";
    return source;
}

}  // namespace

void setMessageCommand(std::string_view subcommand) {
    messageSource() = "zorvin " + std::string(subcommand);
}

void printError(std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", messageSource().c_str(), static_cast<int>(text.size()),
                 text.data());
}

void printErrorAbout(std::string_view subject, std::string_view text) {
    printError(quotedName(subject) + ": " + std::string(text));
}

}  // namespace cli
