/*
 * Pins both halves of the result of saveNameRule: an accepted name gives the final file name and
 * no refusal, a refused one gives an empty file name and a message with its text and box corners.
 * The tables also fix which check wins when a name breaks more than one rule.
 */
#include "radio/save_name_rule.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

TEST(SaveNameRuleTest, AcceptedNamesAndTheirFinalForm) {
    const struct {
        const char* typed;
        const char* fileName;
    } cases[] = {
        {"TEST", "TEST.DAT"},
        {"ABCDEFGH", "ABCDEFGH.DAT"},
        {"A", "A.DAT"},
        {"ABCDEFGHIJ.DAT", "ABCDEFGHIJ.DAT"},  // the length rule is for names without a point
        {"TEST.DAT", "TEST.DAT"},
        {".DAT", ".DAT"},
        {"A-B_C!#$", "A-B_C!#$.DAT"},  // other punctuation stays allowed
    };
    for (const auto& c : cases) {
        SaveNameRule rule = saveNameRule(c.typed);
        EXPECT_EQ(rule.fileName, c.fileName) << c.typed;
        EXPECT_FALSE(rule.refusal) << c.typed;
    }
}

TEST(SaveNameRuleTest, CharactersADosNameCannotHoldAreRefusedAnywhere) {
    for (const char refused : std::string_view{"*?\"<>[];=\\|"}) {
        const std::string c(1, refused);
        // The character stands in the middle, alone, before the point, inside the extension and at
        // the end. "A.D*T" also has a wrong extension and "ABCDEFGHIJ*" is also too long, yet both
        // must give the plain invalid-name box, so the character check comes before the other two.
        for (const std::string& typed :
             {"A" + c + "B", c, "ABC" + c + ".DAT", "A.D" + c + "T", "ABCDEFGHIJ" + c}) {
            SaveNameRule rule = saveNameRule(typed);
            EXPECT_EQ(rule.fileName, "") << typed;
            // ASSERT leaves the test here, because the lines below dereference the optional.
            ASSERT_TRUE(rule.refusal) << typed;
            EXPECT_EQ(rule.refusal->text, "Invalid file name|") << typed;
            EXPECT_EQ(rule.refusal->row1, 9);
            EXPECT_EQ(rule.refusal->col1, 35);
            EXPECT_EQ(rule.refusal->row2, 12);
            EXPECT_EQ(rule.refusal->col2, 57);
        }
    }
}

// The extension starts at the first point, so "A.B.DAT" is refused for ".B.DAT", and it is
// compared by case, so ".dat" fails. A second text line makes the box one row taller: rows 9 to 12
// become 9 to 13.
TEST(SaveNameRuleTest, RefusedNamesAndTheirBoxes) {
    const struct {
        const char* typed;
        const char* message;
        int row1, col1, row2, col2;
    } cases[] = {
        {"", "Invalid file name|", 9, 35, 12, 57},
        {"ABCDEFGHI", "File name cannot contain more than 8 characters|", 9, 28, 12, 78},
        {"TEST.TXT", ".TXT extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"TEST.", ". extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"A.B.DAT", ".B.DAT extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        {"TEST.dat", ".dat extension is invalid.|Use  .DAT  extension.|", 9, 35, 13, 65},
        // "|" separates the lines of a message box, so a name holding it
        // could not be shown in the messages about it.
        {"A|B", "Invalid file name|", 9, 35, 12, 57},
        {"A|B.DAT", "Invalid file name|", 9, 35, 12, 57},
        {"A.T|T", "Invalid file name|", 9, 35, 12, 57},
        {"ABCDEFGH|", "Invalid file name|", 9, 35, 12, 57},
    };
    for (const auto& c : cases) {
        SaveNameRule rule = saveNameRule(c.typed);
        EXPECT_EQ(rule.fileName, "") << c.typed;
        ASSERT_TRUE(rule.refusal) << c.typed;
        EXPECT_EQ(rule.refusal->text, c.message);
        EXPECT_EQ(rule.refusal->row1, c.row1) << c.typed;
        EXPECT_EQ(rule.refusal->col1, c.col1) << c.typed;
        EXPECT_EQ(rule.refusal->row2, c.row2) << c.typed;
        EXPECT_EQ(rule.refusal->col2, c.col2) << c.typed;
    }
}

}  // namespace
}  // namespace radio
