/*
 * Runs terminalSettings on small made-up environments and checks the Esc delay, the UTF-8 choice
 * and the title flag it returns. The variables come from a map through settingsFor, so the
 * process's own environment has no say in the results.
 */
#include "platform/terminal_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform {
namespace {

TerminalSettings settingsFor(std::map<std::string, std::string> environment) {
    // The pointers handed out point into the map's strings, which live in the by-value parameter
    // until the call has returned.
    return terminalSettings([&](const char* name) -> const char* {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

TEST(TerminalSettingsTest, EscDelayDefaultsTo25AndIsOverridden) {
    EXPECT_EQ(settingsFor({}).escDelay.count(), 25);
    EXPECT_EQ(settingsFor({{"ZORVIN_ESC_DELAY", "0"}}).escDelay.count(), 0);
    EXPECT_EQ(settingsFor({{"ZORVIN_ESC_DELAY", "100"}}).escDelay.count(), 100);
    // The empty text fails the emptiness check, "-5", "10ms" and "1e3" the digit check; "99999"
    // has five digits and passes both, but exceeds 5000.
    for (const char* wrong : {"", "-5", "10ms", "99999", "1e3"}) {
        EXPECT_EQ(settingsFor({{"ZORVIN_ESC_DELAY", wrong}}).escDelay.count(), 25) << wrong;
    }
}

TEST(TerminalSettingsTest, Utf8ComesFromTheFirstLocaleVariableSet) {
    EXPECT_TRUE(settingsFor({{"LANG", "en_GB.UTF-8"}}).style.utf8);
    EXPECT_TRUE(settingsFor({{"LC_CTYPE", "C.utf8"}, {"LANG", "C"}}).style.utf8);
    EXPECT_FALSE(settingsFor({{"LC_ALL", "C"}, {"LANG", "en_GB.UTF-8"}}).style.utf8);
    // An empty LC_ALL is passed over, while "C" above ends the search although LANG names UTF-8.
    EXPECT_TRUE(settingsFor({{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}).style.utf8);
    EXPECT_FALSE(settingsFor({{"LANG", "de_DE.ISO-8859-1"}}).style.utf8);
    EXPECT_FALSE(settingsFor({}).style.utf8);
}

TEST(TerminalSettingsTest, TermTellsWhetherTheTerminalHasAWindowTitle) {
    const struct {
        const char* term;
        bool title;
    } cases[] = {
        {"xterm-256color", true}, {"screen.xterm-256color", true},
        {"tmux-256color", true},  {"rxvt-unicode", true},
        {"foot", true},           {"linux", false},
        {"vt220", false},         {"ansi", false},
        {"dumb", false},          {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(settingsFor({{"TERM", c.term}}).title, c.title) << c.term;
    EXPECT_FALSE(settingsFor({}).title);
}

}  // namespace
}  // namespace platform
