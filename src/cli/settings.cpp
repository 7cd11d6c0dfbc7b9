#include "cli/settings.h"

#include "cli/quoted_name.h"

namespace cli {

std::optional<app::Settings> parseSettings(const std::vector<std::string>& args,
                                           const Environment& environment, std::string& error) {
    app::Settings settings;
    struct Option {
        const char* name;
        const char* variable;
        std::string* value;
    };
    const Option options[] = {{"--com1", "ZORVIN_COM1", &settings.com1Device},
                              {"--com2", "ZORVIN_COM2", &settings.com2Device},
                              {"--printer", "ZORVIN_PRINTER", &settings.printer}};
    for (const Option& o : options) {
        if (const char* v = environment(o.variable); v != nullptr && *v != '\0') *o.value = v;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* match = nullptr;
        std::optional<std::string> value;
        for (const Option& o : options) {
            const std::string name = o.name;
            if (arg == name) {
                match = &o;
                if (i + 1 < args.size()) value = args[++i];
            } else if (arg.rfind(name + "=", 0) == 0) {
                match = &o;
                value = arg.substr(name.size() + 1);
            }
        }
        if (match == nullptr) {
            error = "unknown option: " + quotedName(arg);
            return std::nullopt;
        }
        if (!value) {
            error = std::string("missing value for ") + match->name;
            return std::nullopt;
        }
        *match->value = *value;
    }
    return settings;
}

}  // namespace cli
