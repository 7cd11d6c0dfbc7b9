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

Outcome parse(std::vector<std::string> words) {
    words.insert(words.begin(), "try");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.args = parseArguments(static_cast<int>(argv.size()), argv.data(), syntax, o.status);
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

TEST(ArgumentsTest, ARepeatableOptionKeepsEveryValueInOrder) {
    const CommandSyntax fleet{
        "try", "Usage: zorvin try [--port DEVICE ...] [-o OUT]\n", {"-o"}, {}, false, {"--port"}};
    std::vector<std::string> words{"try", "--port", "a", "-o", "x", "--port", "b", "--port", "a"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int status = -1;
    const auto args = parseArguments(static_cast<int>(argv.size()), argv.data(), fleet, status);
    ASSERT_TRUE(args);
    EXPECT_EQ(args->all("--port"), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(args->value("--port"), "a");
    EXPECT_EQ(args->all("-o"), std::vector<std::string>{"x"});
    EXPECT_TRUE(args->all("--trace").empty());
}

}  // namespace
}  // namespace cli
