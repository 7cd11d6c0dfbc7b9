/*
 * Fills the program's device settings from a table that ties an option and an environment variable
 * to the member they set. The option list and the lookup walk the same table, so a new row serves
 * both.
 */
#include "cli/settings.h"

namespace cli {
namespace {

struct Setting {
    const char* option;
    const char* variable;
    std::string app::Settings::*value;
};

constexpr Setting settings[] = {{"--com1", "ZORVIN_COM1", &app::Settings::com1Device},
                                {"--com2", "ZORVIN_COM2", &app::Settings::com2Device},
                                {"--printer", "ZORVIN_PRINTER", &app::Settings::printer}};

}  // namespace

const std::vector<std::string>& settingOptions() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> options = [] {
        std::vector<std::string> names;
        for (const Setting& s : settings) names.push_back(s.option);
        return names;
    }();
    return options;
}

app::Settings settingsOf(const ParsedArguments& options, const Environment& environment) {
    app::Settings result;
    for (const Setting& s : settings) {
        // The option is applied after the variable so that it wins: ZORVIN_COM1=sim with --com1
        // /dev/ttyUSB0 ends as /dev/ttyUSB0.
        if (const char* v = environment(s.variable); v != nullptr && *v != '\0')
            result.*s.value = v;
        if (options.given(s.option)) result.*s.value = options.value(s.option);
    }
    return result;
}

}  // namespace cli
