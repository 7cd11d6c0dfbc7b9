#include "cli/settings.h"

#include <gtest/gtest.h>

#include <map>

namespace cli {
namespace {

Environment environmentOf(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(SettingsTest, DefaultsThenEnvironmentThenOptions) {
    std::string error;
    auto plain = parseSettings({}, environmentOf({}), error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->com1Device, "/dev/ttyS0");
    EXPECT_EQ(plain->com2Device, "/dev/ttyS1");
    EXPECT_EQ(plain->printer, "");

    auto env = environmentOf({{"ZORVIN_COM1", "sim"}, {"ZORVIN_PRINTER", "office"}});
    auto fromEnv = parseSettings({}, env, error);
    ASSERT_TRUE(fromEnv);
    EXPECT_EQ(fromEnv->com1Device, "sim");
    EXPECT_EQ(fromEnv->printer, "office");

    auto both = parseSettings(
        {"--com1", "/dev/ttyUSB0", "--printer=file:out.txt", "--com2=/dev/pts/7"}, env, error);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->com1Device, "/dev/ttyUSB0");
    EXPECT_EQ(both->com2Device, "/dev/pts/7");
    EXPECT_EQ(both->printer, "file:out.txt");
}

TEST(SettingsTest, WrongUsageIsAnError) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--com3", "x"}, {"--com1"}, {"extra"}}) {
        std::string error;
        EXPECT_FALSE(parseSettings(args, environmentOf({}), error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace cli
