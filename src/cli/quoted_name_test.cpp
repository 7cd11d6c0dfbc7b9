/*
 * Checks the quoting functions against fixed names and the exact text expected for each. The cases
 * cover names that must stay untouched, names with controls or malformed UTF-8, words that get
 * quotes in any case, and names inside longer messages. Expected texts double each backslash, as
 * C++ literals need.
 */
#include "cli/quoted_name.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(QuotedNameTest, NamesThatShowAsThemselvesStayAsTheyAre) {
    // A quote, a backslash or an empty name alone calls for no quoting. The last three names hold
    // UTF-8 characters of two, three and four bytes.
    for (const char* name : {"X.DAT", "/tmp/a b/it's.dat", "back\\slash", "", "~!@#$%^&*()",
                             "Gr\xc3\xb6\xc3\x9f.DAT", "\xe2\x82\xac", "\xf0\x9f\x93\xbb"}) {
        EXPECT_EQ(quotedName(name), name);
    }
}

TEST(QuotedNameTest, OtherNamesAreQuotedWithTheirBytesEscaped) {
    // The name is a std::string and not a pointer, so that the case with a NUL inside keeps all
    // its 8 bytes.
    const struct {
        std::string name;
        const char* shown;
    } cases[] = {
        {"\x1b]0;T\a", "'\\e]0;T\\a'"},
        {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
        {"\b\v\f", "'\\b\\v\\f'"},
        {std::string("nul\0byte", 8), "'nul\\x00byte'"},
        {"del\x7f", "'del\\x7f'"},
        {"csi\x9bJ", "'csi\\x9bJ'"},                           // a lone byte of 8-bit controls
        {"c1\xc2\x9bJ", "'c1\\xc2\\x9bJ'"},                    // U+009B, a C1 control
        {"over\xc0\x9b", "'over\\xc0\\x9b'"},                  // an overlong form
        {"cut\xe2\x82", "'cut\\xe2\\x82'"},                    // a sequence that ends early
        {"sur\xed\xa0\x80", "'sur\\xed\\xa0\\x80'"},           // a surrogate
        {"big\xf4\x90\x80\x80", "'big\\xf4\\x90\\x80\\x80'"},  // beyond U+10FFFF
        {"it's\x1b", "'it\\'s\\e'"},
        {"back\\\x1b", "'back\\\\\\e'"},
        {"\xc3\xb6\x1b", "'\xc3\xb6\\e'"},  // printable UTF-8 stays inside the quotes
    };
    // The expected text is printed on a failure to tell which case it was.
    for (const auto& c : cases) EXPECT_EQ(quotedName(c.name), c.shown) << c.shown;
}

TEST(QuotedNameTest, AWordOfTheCommandLineIsAlwaysInQuotes) {
    // The first two words come back from quotedName unchanged and get their quotes from
    // quotedWord; the third is already quoted.
    EXPECT_EQ(quotedWord("--bogus"), "'--bogus'");
    EXPECT_EQ(quotedWord(""), "''");
    EXPECT_EQ(quotedWord("\x1b[2J"), "'\\e[2J'");  // quoted once, not twice
}

TEST(QuotedNameTest, ANameInATextIsQuotedWhereverItStands) {
    // The second case has the name twice. The last three leave the text alone for different
    // reasons: the name needs no quotes, it does not occur, or it is empty.
    const struct {
        const char* text;
        const char* name;
        const char* shown;
    } cases[] = {
        {"/dev/x\x1b does not exist", "/dev/x\x1b", "'/dev/x\\e' does not exist"},
        {"No permission to use d\a. Add d\a", "d\a", "No permission to use 'd\\a'. Add 'd\\a'"},
        {"/dev/ttyS0 does not exist", "/dev/ttyS0", "/dev/ttyS0 does not exist"},
        {"Communication failed", "\x1b", "Communication failed"},
        {"text", "", "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(withQuotedName(c.text, c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace cli
