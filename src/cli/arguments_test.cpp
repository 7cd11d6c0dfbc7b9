#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace cli {
namespace {

const CommandSyntax syntax{
    "try", "Usage: zorvin try FILE [-o OUT] [--wire]\n", {"-o"}, {"--wire"}, true};

struct Outcome {
    std::optional<ParsedArguments> args;
    int status = -1;
};

Outcome parse(std::vector<std::string> words, const CommandSyntax& with = syntax) {
    words.insert(words.begin(), "try");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.args = parseArguments(static_cast<int>(argv.size()), argv.data(), with, o.status);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return o;
}

TEST(ArgumentsTest, ValuesFlagsAndOperandInAnyOrder) {
    const Outcome o = parse({"-o", "out.bin", "in.dat", "--wire"});
    ASSERT_TRUE(o.args);
    EXPECT_EQ(o.args->operand, "in.dat");
    EXPECT_EQ(o.args->value("-o"), "out.bin");
    EXPECT_TRUE(o.args->flag("--wire"));
    const Outcome bare = parse({"in.dat"});
    ASSERT_TRUE(bare.args);
    EXPECT_FALSE(bare.args->given("-o"));
    EXPECT_EQ(bare.args->value("-o", "-"), "-");
    EXPECT_FALSE(bare.args->flag("--wire"));
    EXPECT_EQ(parse({"-"}).args->operand, "-");  // "-" is an operand, not an option
}

TEST(ArgumentsTest, HelpAndVersionEndWithZeroWrongUsageWithTwo) {
    const struct {
        std::vector<std::string> words;
        int status;
    } cases[] = {
        {{"--help"}, 0}, {{"in.dat", "--version"}, 0}, {{"-o"}, 2}, {{"-o", "a", "-o", "b"}, 2},
        {{"--wide"}, 2}, {{"a.dat", "b.dat"}, 2},
    };
    for (const auto& c : cases) {
        const Outcome o = parse(c.words);
        EXPECT_FALSE(o.args) << c.words.front();
        EXPECT_EQ(o.status, c.status) << c.words.front();
    }
}

TEST(ArgumentsTest, TwoOperandsWhereTheSubcommandTakesTwo) {
    const CommandSyntax pair{"pair", "Usage: zorvin pair A B\n", {}, {}, true, true};
    const Outcome two = parse({"a.dat", "b.dat"}, pair);
    ASSERT_TRUE(two.args);
    EXPECT_EQ(two.args->operand, "a.dat");
    EXPECT_EQ(two.args->secondOperand, "b.dat");
    const Outcome one = parse({"a.dat"}, pair);
    ASSERT_TRUE(one.args);
    EXPECT_EQ(one.args->secondOperand, "");
    const Outcome three = parse({"a.dat", "b.dat", "c.dat"}, pair);
    EXPECT_FALSE(three.args);
    EXPECT_EQ(three.status, 2);
}

}  // namespace
}  // namespace cli
