/*
 * Turns the terminfo entry of a terminal type into the style and modes that the console works
 * with. The entry is found and its cursor addressing checked before any setting is written.
 * Strings that are compared or sent lose their padding first, as the marks would spoil a
 * comparison or reach the terminal as text; where only presence counts, the plain lookup is
 * enough.
 */
#include "platform/terminal_capabilities.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminfo_entry.h"

namespace platform {
namespace {

// A string capability of the entry without its padding ($<5>); nothing when
// the entry lacks it.
std::optional<std::string> withoutPadding(std::optional<std::string> value) {
    if (!value) return value;
    std::string& text = *value;
    // Each pass removes one mark, so "a$<5>b$<2>" becomes "ab"; a mark without its ">" takes the
    // rest of the text with it, which also ends the loop.
    for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
        const std::size_t end = text.find('>', at);
        text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    return value;
}

// Whether the entry's cursor addressing is the ANSI one: row 5, column 10
// as CSI 5;10H.
bool ansiCursorAddressing(const std::string& cup) {
    return expandCursorAddress(cup, 4, 9) == "\x1b[5;10H";
}

MouseReports mouseReports(const TerminfoEntry& entry) {
    const std::optional<std::string> key = withoutPadding(entry.string(keyMouse));
    if (!key) return MouseReports::None;
    const std::optional<std::string> mode = withoutPadding(entry.extendedString("XM"));
    // Either sign is enough: the key is exactly the SGR prefix, or the mode string names 1006.
    const bool sgr = *key == "\x1b[<" || (mode && mode->find("1006") != std::string::npos);
    return sgr ? MouseReports::Sgr : MouseReports::X10;
}

// What the entry tells, into `settings`.
void takeCapabilities(const TerminfoEntry& entry, TerminalSettings& settings) {
    TerminalStyle& style = settings.style;
    // A missing count becomes -1 and so means no colours; 8 sets both flags below, 256 only the
    // first.
    const int colours = entry.number(maxColors).value_or(-1);
    style.colours = colours >= 8;
    style.eightColours = colours >= 8 && colours < 16;
    style.eraseCharacters =
        style.colours && entry.flag(backColorErase) && entry.string(eraseChars).has_value();
    style.cursorShape = entry.extendedString("Ss").has_value();

    TerminalModes& modes = settings.modes;
    const std::optional<std::string> enter = withoutPadding(entry.string(enterCaMode));
    const std::optional<std::string> leave = withoutPadding(entry.string(exitCaMode));
    // Both or neither: a screen that could be entered but not left is not used, and the empty
    // leave string makes the console clear the screen instead.
    modes.enterAlternateScreen = enter && leave ? *enter : "";
    modes.leaveAlternateScreen = enter && leave ? *leave : "";
    modes.mouse = mouseReports(entry);
    modes.bracketedPaste = entry.extendedString("BE").has_value();
}

}  // namespace

Status readTerminalCapabilities(std::string_view type, TerminalSettings& settings) {
    if (type.empty()) {
        return failure(Condition::NotFound, "TERM",
                       "not set; the screen needs the terminal's type");
    }
    std::optional<TerminfoEntry> entry;
    const Status found = findTerminfoEntry(type, terminfoDirectories(std::getenv), entry);
    if (!found.ok()) return found;
    const std::optional<std::string> cup = withoutPadding(entry->string(cursorAddress));
    if (!cup || !ansiCursorAddressing(*cup)) {
        return failure(Condition::Other, "TERM=" + std::string(type),
                       cup ? "the terminal does not move the cursor as ANSI terminals do"
                           : "the terminal cannot move the cursor, which the screen needs");
    }
    // Must stay after the checks above, since it overwrites `settings` directly.
    takeCapabilities(*entry, settings);
    return {};
}

}  // namespace platform
