#include "platform/terminal_settings.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace platform {
namespace {

constexpr long longestEscDelay = 5000;

// The beginnings of the TERM values of terminals with a window title.
constexpr std::string_view titledTerminals[] = {"xterm",     "screen", "tmux",  "rxvt",
                                                "alacritty", "foot",   "kitty", "wezterm"};

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

TerminalSettings terminalSettings(const std::function<const char*(const char*)>& variable) {
    TerminalSettings settings;

    if (const char* delay = variable("ZORVIN_ESC_DELAY")) {
        std::string_view text = delay;
        bool digits =
            !text.empty() && text.size() <= 5 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && std::stol(std::string(text)) <= longestEscDelay) {
            settings.escDelay = std::chrono::milliseconds(std::stol(std::string(text)));
        }
    }

    // The locale is the first of these that is set and not empty.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = variable(name);
        if (value && *value) {
            locale = lowerCase(value);
            break;
        }
    }
    settings.style.utf8 =
        locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
    const char* termValue = variable("TERM");
    const std::string_view term = termValue ? termValue : "";
    // Elsewhere an OSC sequence may show as text on the screen.
    settings.title = std::any_of(std::begin(titledTerminals), std::end(titledTerminals),
                                 [&term](std::string_view t) { return term.starts_with(t); });
    return settings;
}

}  // namespace platform
