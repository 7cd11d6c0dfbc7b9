#pragma once
// The messages of the command line on standard error, all in one form:
// "zorvin: " (or "zorvin SUBCOMMAND: " while a subcommand runs), then the
// file or device they concern, then the text.

#include <string_view>

namespace cli {

// Names the subcommand in the messages from now on; the dispatcher calls it
// before the subcommand starts.
void setMessageCommand(std::string_view subcommand);

// Prints "zorvin: text" (or "zorvin SUBCOMMAND: text"), ended by a line feed.
void printError(std::string_view text);

// Prints "zorvin: SUBJECT: text", the subject (a file or device) as
// quotedName shows it.
void printErrorAbout(std::string_view subject, std::string_view text);

}  // namespace cli
