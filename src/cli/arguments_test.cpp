/*
 * Checks argument reading against tables of argument lists and their expected results, then the
 * output and status of parseArguments. Two shared syntaxes stand for a subcommand with one operand
 * and for the program, whose operand ends its options. The helper read() puts a command name in
 * front of the words and calls readArguments; parse() does the same through parseArguments while
 * capturing both output streams. The last two tests build their own syntaxes, for repeatable
 * options and for a second operand.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace cli {
namespace {

using Outcome = ArgumentReading::Outcome;
using Words = std::vector<std::string>;

// A subcommand with a short and a long value option, a flag and an operand.
const CommandSyntax subcommand{"try",
                               "Usage: zorvin try FILE [-o OUT] [--name NAME] [--wire]\n",
                               {"-o", "--name"},
                               {"--wire"},
                               true};
// The program itself: its own option, then the name of a subcommand.
const CommandSyntax program{"", "Usage: zorvin [--com1 DEVICE]\n", {"--com1"}, {}, true, true};

// The words come by value because argv needs writable characters, which data() gives on these
// copies. The name must go in before the pointers are taken, as inserting shifts the strings and
// may move the vector's storage. No null pointer closes argv, so the reader has to go by argc
// alone. The result may outlive the words, since it keeps its text in strings of its own.
ArgumentReading read(const CommandSyntax& syntax, Words words) {
    words.insert(words.begin(), syntax.name.empty() ? "zorvin" : syntax.name);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return readArguments(static_cast<int>(argv.size()), argv.data(), syntax);
}

TEST(ArgumentsTest, ValuesFlagsAndOperandAsWritten) {
    using Values = std::map<std::string, std::string, std::less<>>;
    using Flags = std::set<std::string, std::less<>>;
    // operandIndex counts the command name as 0. In the first row "-o" is 1, its value 2 and
    // "in.dat" 3; with "-oout.bin" the value shares a word with its option, so the operand stands
    // at 2. A "--" takes up a place too, which puts the "-o" after it at 2.
    const struct {
        Words words;
        Values values;
        Flags flags;
        std::string operand;
        int operandIndex;
    } cases[] = {
        {{"-o", "out.bin", "in.dat", "--wire"}, {{"-o", "out.bin"}}, {"--wire"}, "in.dat", 3},
        {{"-oout.bin", "in.dat"}, {{"-o", "out.bin"}}, {}, "in.dat", 2},
        {{"--name=A=B", "x"}, {{"--name", "A=B"}}, {}, "x", 2},
        {{"--name="}, {{"--name", ""}}, {}, "", 0},
        {{"--name", "--wire", "x"}, {{"--name", "--wire"}}, {}, "x", 3},  // the next, whatever
        {{"-o", "-", "-"}, {{"-o", "-"}}, {}, "-", 3},                    // "-" is an operand
        {{"--", "-o"}, {}, {}, "-o", 2},
        {{"--wire", "--", "--"}, {}, {"--wire"}, "--", 3},
        {{"--wire", "--wire", "x"}, {}, {"--wire"}, "x", 3},  // a flag may stand twice
        {{}, {}, {}, "", 0},
    };
    for (const auto& c : cases) {
        const ArgumentReading r = read(subcommand, c.words);
        const std::string words = testing::PrintToString(c.words);
        // Ends the test on a mismatch, as the fields compared below are complete only for Run.
        ASSERT_EQ(r.outcome, Outcome::Run) << words << ": " << r.wrong;
        Values values;  // each option's one value
        // front() needs a list that is not empty; the reader creates an entry only when it appends
        // a value to it.
        for (const auto& [option, given] : r.arguments.values) values[option] = given.front();
        EXPECT_EQ(values, c.values) << words;
        EXPECT_EQ(r.arguments.flags, c.flags) << words;
        EXPECT_EQ(r.arguments.operand, c.operand) << words;
        EXPECT_EQ(r.arguments.operandIndex, c.operandIndex) << words;
    }
    // The lookups for what was not given: value() returns the caller's fallback, here "-".
    const ArgumentReading bare = read(subcommand, {"in.dat"});
    EXPECT_FALSE(bare.arguments.given("-o"));
    EXPECT_EQ(bare.arguments.value("-o", "-"), "-");
    EXPECT_FALSE(bare.arguments.flag("--wire"));
}

TEST(ArgumentsTest, HelpVersionAndWrongUsageInOneLine) {
    // The first word that settles the outcome wins, so "-h" before "--bogus" is help and the
    // reverse order is wrong usage. An unknown option is quoted as the whole word, "--wide=3",
    // while the messages about a missing, repeated or unwanted value quote the option's name
    // alone.
    const struct {
        // A reference is enough, because both syntaxes are namespace constants that outlive the
        // table.
        const CommandSyntax& syntax;
        Words words;
        Outcome outcome;
        std::string wrong;
    } cases[] = {
        {subcommand, {"--help"}, Outcome::Help, ""},
        {subcommand, {"-h"}, Outcome::Help, ""},
        {subcommand, {"-o", "x", "in.dat", "-h"}, Outcome::Help, ""},
        {subcommand, {"in.dat", "--version"}, Outcome::Version, ""},
        {subcommand, {"-h", "--bogus"}, Outcome::Help, ""},
        {subcommand, {"--bogus", "-h"}, Outcome::WrongUsage, "unknown option '--bogus'"},
        {subcommand, {"-x"}, Outcome::WrongUsage, "unknown option '-x'"},
        {subcommand, {"--wide=3"}, Outcome::WrongUsage, "unknown option '--wide=3'"},
        {subcommand, {"--\x1b[2J"}, Outcome::WrongUsage, "unknown option '--\\e[2J'"},
        {subcommand, {"-o"}, Outcome::WrongUsage, "option '-o' needs a value"},
        {subcommand, {"x", "--name"}, Outcome::WrongUsage, "option '--name' needs a value"},
        {subcommand, {"-o", "a", "-ob"}, Outcome::WrongUsage, "option '-o' given twice"},
        {subcommand,
         {"--name=a", "--name", "b"},
         Outcome::WrongUsage,
         "option '--name' given twice"},
        {subcommand, {"--wire=yes"}, Outcome::WrongUsage, "option '--wire' takes no value"},
        {subcommand, {"--help=me"}, Outcome::WrongUsage, "option '--help' takes no value"},
        {subcommand, {"a.dat", "b.dat"}, Outcome::WrongUsage, "unexpected argument 'b.dat'"},
        {subcommand, {"x", "--", "--wire"}, Outcome::WrongUsage, "unexpected argument '--wire'"},
        {subcommand, {"--", "--help"}, Outcome::Run, ""},  // a file of that name
        {program, {"--com1", "sim", "--help"}, Outcome::Help, ""},
        {program, {"--com1"}, Outcome::WrongUsage, "option '--com1' needs a value"},
        {program, {"--bogus"}, Outcome::WrongUsage, "unknown option '--bogus'"},
        {program, {"--com1=a", "--com1=b"}, Outcome::WrongUsage, "option '--com1' given twice"},
    };
    for (const auto& c : cases) {
        const ArgumentReading r = read(c.syntax, c.words);
        const std::string words = testing::PrintToString(c.words);
        EXPECT_EQ(r.outcome, c.outcome) << words;
        EXPECT_EQ(r.wrong, c.wrong) << words;
    }
}

TEST(ArgumentsTest, TheProgramsOptionsEndAtTheSubcommand) {
    // In the first row "--com1" takes "sim", then "image" at index 3 ends the reading. Under the
    // program's own syntax the words after it would be wrong usage, as "--wire" and "-x" are
    // unknown to it, so the outcome Run shows that they were left unread.
    const struct {
        Words words;
        std::string com1;
        std::string subcommand;
        int index;
    } cases[] = {
        {{"--com1", "sim", "image", "--wire", "-x", "--com1"}, "sim", "image", 3},
        {{"image", "--help"}, "", "image", 1},  // the subcommand's help, not the program's
        {{"--com1=/dev/pts/7"}, "/dev/pts/7", "", 0},
        {{"--", "--odd"}, "", "--odd", 2},
    };
    for (const auto& c : cases) {
        const ArgumentReading r = read(program, c.words);
        const std::string words = testing::PrintToString(c.words);
        ASSERT_EQ(r.outcome, Outcome::Run) << words << ": " << r.wrong;
        // Without a fallback argument value() gives an empty string, which the rows without
        // "--com1" expect.
        EXPECT_EQ(r.arguments.value("--com1"), c.com1) << words;
        EXPECT_EQ(r.arguments.operand, c.subcommand) << words;
        EXPECT_EQ(r.arguments.operandIndex, c.index) << words;
    }
}

// What one parseArguments call left behind: whether it returned arguments, the status it set and
// the text on each stream.
struct Printed {
    bool parsed;
    int status;
    std::string out;
    std::string err;
};

Printed parse(const CommandSyntax& syntax, Words words) {
    words.insert(words.begin(), syntax.name.empty() ? "zorvin" : syntax.name);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Printed p{};
    // Both captures must start before the call, and fetching the text below ends them; otherwise
    // later output of the test run would stay diverted.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.parsed =
        parseArguments(static_cast<int>(argv.size()), argv.data(), syntax, p.status).has_value();
    p.out = testing::internal::GetCapturedStdout();
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(ArgumentsTest, HelpGoesToStandardOutputAndWrongUsageNamesTheCommand) {
    const Printed help = parse(subcommand, {"in.dat", "-h"});
    EXPECT_FALSE(help.parsed);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, subcommand.usage);
    EXPECT_EQ(help.err, "");

    const Printed version = parse(subcommand, {"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the very start. The version after the name comes
    // from a macro, so it is not compared.
    EXPECT_EQ(version.out.rfind("zorvin ", 0), 0u) << version.out;

    // A syntax without a name must give plain "zorvin" in both lines, with no extra space where
    // the name would stand.
    const struct {
        const CommandSyntax& syntax;
        const char* err;
    } wrong[] = {
        {subcommand, "zorvin try: unknown option '--bogus'\nTry 'zorvin try --help'.\n"},
        {program, "zorvin: unknown option '--bogus'\nTry 'zorvin --help'.\n"},
    };
    for (const auto& w : wrong) {
        const Printed p = parse(w.syntax, {"--bogus"});
        EXPECT_FALSE(p.parsed);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err, w.err);
    }

    const Printed run = parse(subcommand, {"in.dat"});
    EXPECT_TRUE(run.parsed);
    EXPECT_EQ(run.out + run.err, "");
}

TEST(ArgumentsTest, ARepeatableOptionKeepsEveryValueInOrder) {
    // "-o" stands in valueOptions and "--port" only in repeatableOptions. The reader takes a value
    // for either, but only the second list lifts the rule against giving an option twice.
    const CommandSyntax fleet{
        "try",     "Usage: zorvin try [--port DEVICE ...] [-o OUT]\n", {"-o"}, {}, false, false,
        {"--port"}};
    std::vector<std::string> words{"try", "--port", "a", "-o", "x", "--port", "b", "--port", "a"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    int status = -1;
    const auto args = parseArguments(static_cast<int>(argv.size()), argv.data(), fleet, status);
    ASSERT_TRUE(args);
    // The second "a" is kept, since the values go into a list in the order given; value() then
    // returns the first of them.
    EXPECT_EQ(args->all("--port"), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(args->value("--port"), "a");
    EXPECT_EQ(args->all("-o"), std::vector<std::string>{"x"});
    // all() looks only at what was read, not at the syntax, so an option the syntax does not list
    // gives an empty list.
    EXPECT_TRUE(args->all("--trace").empty());
}

TEST(ArgumentsTest, TwoOperandsWhereTheSubcommandTakesTwo) {
    // The fifth initializer is takesOperand. It is needed here as well, because the reader fills
    // the second operand only after it has taken a first.
    CommandSyntax pair{"pair", "Usage: zorvin pair A B\n", {}, {}, true};
    pair.takesSecondOperand = true;
    const ArgumentReading two = read(pair, {"a.dat", "b.dat"});
    ASSERT_EQ(two.outcome, Outcome::Run);
    EXPECT_EQ(two.arguments.operand, "a.dat");
    EXPECT_EQ(two.arguments.secondOperand, "b.dat");
    // A missing second operand is no error to the reader, so a command that needs both must check
    // for it itself.
    const ArgumentReading one = read(pair, {"a.dat"});
    ASSERT_EQ(one.outcome, Outcome::Run);
    EXPECT_EQ(one.arguments.secondOperand, "");
    // With both places filled, "c.dat" falls through to the unexpected-argument error.
    EXPECT_EQ(read(pair, {"a.dat", "b.dat", "c.dat"}).outcome, Outcome::WrongUsage);
}

}  // namespace
}  // namespace cli
