// The capabilities of terminal types whose entries every Debian system has
// (the ncurses-base package).
#include "platform/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The expected values are those of the installed database entries, so a changed entry can fail a
// row without a change in the program. tmux-256color has colours but no erasing in the background
// colour, hence its false for eraseCharacters. The cursor addressing of vt100 carries padding and
// matches the ANSI form only once that is removed.
TEST(TerminalCapabilitiesTest, ComeFromTheEntryOfTheType) {
    const struct {
        const char* type;
        bool colours;
        bool eightColours;
        bool eraseCharacters;
        bool cursorShape;
        const char* enterAlternateScreen;
        MouseReports mouse;
        bool bracketedPaste;
    } cases[] = {
        {"xterm-256color", true, false, true, true, "\x1b[?1049h\x1b[22;0;0t", MouseReports::Sgr,
         true},
        {"xterm", true, true, true, true, "\x1b[?1049h\x1b[22;0;0t", MouseReports::Sgr, true},
        {"tmux-256color", true, false, false, true, "\x1b[?1049h", MouseReports::X10, true},
        {"screen", true, true, false, false, "\x1b[?1049h", MouseReports::X10, false},
        {"linux", true, true, true, false, "", MouseReports::X10, false},
        {"ansi", true, true, false, false, "", MouseReports::None, false},
        {"vt220", false, false, false, false, "", MouseReports::None, false},
        {"vt100", false, false, false, false, "", MouseReports::None, false},  // with padding
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // New for each row, so that nothing set for one type passes for a result of the next.
        TerminalSettings settings;
        const Status status = readTerminalCapabilities(c.type, settings);
        ASSERT_TRUE(status.ok()) << status.reason;
        EXPECT_EQ(settings.style.colours, c.colours);
        EXPECT_EQ(settings.style.eightColours, c.eightColours);
        EXPECT_EQ(settings.style.eraseCharacters, c.eraseCharacters);
        EXPECT_EQ(settings.style.cursorShape, c.cursorShape);
        EXPECT_EQ(settings.modes.enterAlternateScreen, c.enterAlternateScreen);
        // The leaving sequence is not spelled out, only expected to be present in the same rows as
        // the entering one.
        EXPECT_EQ(settings.modes.leaveAlternateScreen.empty(),
                  std::string(c.enterAlternateScreen).empty());
        EXPECT_EQ(settings.modes.mouse, c.mouse);
        EXPECT_EQ(settings.modes.bracketedPaste, c.bracketedPaste);
    }
}

// Covers the separate ways to be refused: no type at all, an entry without cup, a cup in another
// form than the ANSI one, and a type without an entry.
TEST(TerminalCapabilitiesTest, ATypeThatCannotAddressTheCursorIsRefused) {
    const struct {
        const char* type;
        const char* subject;
        const char* reason;
    } cases[] = {
        {"", "TERM", "not set; the screen needs the terminal's type"},
        {"dumb", "TERM=dumb", "the terminal cannot move the cursor, which the screen needs"},
        {"vt52", "TERM=vt52", "the terminal does not move the cursor as ANSI terminals do"},
        {"no-such-terminal", "TERM=no-such-terminal", "unknown terminal type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TerminalSettings settings;
        // Reading the capabilities of dumb or vt52 would clear this flag, as neither has colours,
        // so its survival shows that nothing was written.
        settings.style.eraseCharacters = true;  // left as it was
        const Status status = readTerminalCapabilities(c.type, settings);
        EXPECT_FALSE(status.ok());
        EXPECT_EQ(status.subject, c.subject);
        // rfind from position 0 can match only at the start, which makes this a prefix test; the
        // reason for an unknown type goes on in parentheses.
        EXPECT_EQ(status.reason.rfind(c.reason, 0), 0u) << status.reason;
        EXPECT_TRUE(settings.style.eraseCharacters);
        // The value a new TerminalSettings is expected to start with; an entry without a mouse key
        // would have made it None.
        EXPECT_EQ(settings.modes.mouse, MouseReports::Sgr);
    }
}

}  // namespace
}  // namespace platform
