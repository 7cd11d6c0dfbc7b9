/*
 * Checks the precedence of settings by calling settingsOf with a made-up environment and made-up
 * parsed options, so the process's real variables play no part.
 */
#include "cli/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace cli {
namespace {

Environment environmentOf(std::map<std::string, std::string> values) {
    // The map lives inside the returned function, and the pointers it gives out point into that
    // map, so they last only as long as that function object. An unset name yields null, as getenv
    // does.
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

ParsedArguments optionsOf(std::map<std::string, std::string, std::less<>> values) {
    ParsedArguments options;
    // The map is taken by value so that its strings can be moved out.
    for (auto& [option, value] : values) options.values[option] = {std::move(value)};
    return options;
}

TEST(SettingsTest, DefaultsThenEnvironmentThenOptions) {
    const app::Settings plain = settingsOf({}, environmentOf({}));
    EXPECT_EQ(plain.com1Device, platform::defaultCom1Device);
    EXPECT_EQ(plain.com2Device, platform::defaultCom2Device);
    EXPECT_EQ(plain.printer, "");

    // ZORVIN_COM2 is left out on purpose, to show that each setting falls back by itself.
    auto env = environmentOf({{"ZORVIN_COM1", "sim"}, {"ZORVIN_PRINTER", "office"}});
    const app::Settings fromEnv = settingsOf({}, env);
    EXPECT_EQ(fromEnv.com1Device, "sim");
    EXPECT_EQ(fromEnv.com2Device, platform::defaultCom2Device);
    EXPECT_EQ(fromEnv.printer, "office");

    const app::Settings both = settingsOf(
        optionsOf(
            {{"--com1", "/dev/ttyUSB0"}, {"--printer", "file:out.txt"}, {"--com2", "/dev/pts/7"}}),
        env);
    EXPECT_EQ(both.com1Device, "/dev/ttyUSB0");
    EXPECT_EQ(both.com2Device, "/dev/pts/7");
    EXPECT_EQ(both.printer, "file:out.txt");

    const app::Settings emptyVariable = settingsOf({}, environmentOf({{"ZORVIN_COM2", ""}}));
    EXPECT_EQ(emptyVariable.com2Device, platform::defaultCom2Device);
}

}  // namespace
}  // namespace cli
