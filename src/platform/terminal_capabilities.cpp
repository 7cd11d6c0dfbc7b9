/*
 * Turns the terminfo entry of a terminal type into the settings for the screen. setupterm makes
 * the entry the library's current terminal, and the helpers query that global state, so they work
 * only between setupterm and del_curterm. The cursor addressing is tested before a setting is
 * written, which keeps the settings unchanged on failure.
 */
#include "platform/terminal_capabilities.h"

#include <optional>
#include <string>

// Last: it defines a macro for the long name of every capability.
#include <term.h>

namespace platform {
namespace {

// A string capability of the entry set up, without its padding ($<5>);
// nothing when the entry lacks it.
std::optional<std::string> stringCapability(const char* name) {
    // tigetstr returns null for an absent capability and -1, cast to a pointer, for a name it does
    // not know as a string capability.
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
    std::string text(value);
    for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
        const std::size_t end = text.find('>', at);
        // In "H$<5>", at is 1 and end is 4, so four characters go and "H" remains. An unclosed
        // "$<" takes the rest of the text with it, which also ends the loop.
        text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    return text;
}

// Whether the entry's cursor addressing is the ANSI one: row 5, column 10
// as CSI 5;10H.
bool ansiCursorAddressing() {
    const std::optional<std::string> cup = stringCapability("cup");
    if (!cup) return false;
    // The parameters count from 0, and %i in the entry's string adds one to both: 4 and 9 become 5
    // and 10.
    const char* moved = tiparm(cup->c_str(), 4, 9);
    return moved != nullptr && std::string_view(moved) == "\x1b[5;10H";
}

MouseReports mouseReports() {
    const std::optional<std::string> key = stringCapability("kmous");
    if (!key) return MouseReports::None;
    const std::optional<std::string> mode = stringCapability("XM");
    const bool sgr = *key == "\x1b[<" || (mode && mode->find("1006") != std::string::npos);
    return sgr ? MouseReports::Sgr : MouseReports::X10;
}

// What the entry set up tells, into `settings`.
void takeCapabilities(TerminalSettings& settings) {
    TerminalStyle& style = settings.style;
    // An absent number comes back negative and so means no colours. With 8 both flags are set,
    // with 256 only the first.
    const int colours = tigetnum("colors");
    style.colours = colours >= 8;
    style.eightColours = colours >= 8 && colours < 16;
    style.eraseCharacters = style.colours && tigetflag("bce") > 0 && stringCapability("ech");
    style.cursorShape = stringCapability("Ss").has_value();

    TerminalModes& modes = settings.modes;
    const std::optional<std::string> enter = stringCapability("smcup");
    const std::optional<std::string> leave = stringCapability("rmcup");
    // One sequence without the other is not used, so a screen that could not be left is never
    // entered.
    modes.enterAlternateScreen = enter && leave ? *enter : "";
    modes.leaveAlternateScreen = enter && leave ? *leave : "";
    modes.mouse = mouseReports();
    modes.bracketedPaste = stringCapability("BE").has_value();
}

}  // namespace

Status readTerminalCapabilities(std::string_view type, TerminalSettings& settings) {
    if (type.empty()) {
        return failure(Condition::NotFound, "TERM",
                       "not set; the screen needs the terminal's type");
    }
    const std::string subject = "TERM=" + std::string(type);
    int found = 0;
    // Because `found` is passed, setupterm returns its error; given a null pointer it would print
    // a message and exit the program.
    if (setupterm(std::string(type).c_str(), -1, &found) != 0) {
        return failure(Condition::NotFound, subject,
                       found < 0 ? "the terminfo database cannot be found"
                                 : "unknown terminal type (not in the terminfo database)");
    }
    Status status;
    if (!ansiCursorAddressing()) {
        status = failure(Condition::Other, subject,
                         stringCapability("cup")
                             ? "the terminal does not move the cursor as ANSI terminals do"
                             : "the terminal cannot move the cursor, which the screen needs");
    } else {
        takeCapabilities(settings);
    }
    // Reached after success and refusal alike. The settings hold copies of the strings, so they do
    // not depend on the freed entry.
    del_curterm(cur_term);
    return status;
}

}  // namespace platform
