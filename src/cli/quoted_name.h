#pragma once
// File and device names as the command line's messages show them, so that a
// name cannot send control sequences to the terminal of standard error.

#include <string>
#include <string_view>

namespace cli {

// `name` as it is when each of its characters shows as itself on a terminal
// (printable ASCII, well-formed UTF-8 of printable code points). Otherwise
// in single quotes, with each byte that would not show as itself escaped:
// \a \b \t \n \v \f \r \e for those controls, \xHH for any other byte, and
// \' and \\ for the quote and the backslash.
std::string quotedName(std::string_view name);

// A word of the command line as a message names it: in single quotes, with
// its bytes escaped as quotedName escapes them ('--bogus', '\e[2J').
std::string quotedWord(std::string_view word);

// `text` with each occurrence of `name` as quotedName shows it: for the
// reasons of the system's services, which name their device in their words.
std::string withQuotedName(std::string_view text, std::string_view name);

}  // namespace cli
