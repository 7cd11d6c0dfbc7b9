/*
 * Checks the tone tables, the index-to-text functions and the stepping rule against literal
 * expected values. The label tests loop over rows that pair an index with its exact texts, blanks
 * included, and name the failing index on a mismatch. Their rows sit at the table ends, where a
 * number gains a digit, and just outside the valid range.
 */
#include "radio/tones.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "radio/radio_data.h"

namespace radio {
namespace {

// Sorted order alone would let equal neighbours pass; adjacent_find returning end() rules them
// out, so together the checks prove a strictly ascending table.
TEST(TonesTest, TablesAscendAndHoldTheirEnds) {
    EXPECT_TRUE(std::is_sorted(CtcssTable.begin(), CtcssTable.end()));
    EXPECT_TRUE(std::adjacent_find(CtcssTable.begin(), CtcssTable.end()) == CtcssTable.end());
    EXPECT_TRUE(std::is_sorted(DcsTable.begin(), DcsTable.end()));
    EXPECT_TRUE(std::adjacent_find(DcsTable.begin(), DcsTable.end()) == DcsTable.end());
    // Every DCS code is written with octal digits only.
    for (int16_t code : DcsTable) {
        // Takes the decimal digits from the right: 754 gives 4, 5 and 7. An entry such as 180
        // would fail at its 8.
        for (int v = code; v > 0; v /= 10) EXPECT_LT(v % 10, 8) << code;
    }
}

TEST(TonesTest, CtcssLabels) {
    struct Case {
        int index;
        const char* editor;
        const char* print;
    };
    // Rows 11 and 12 straddle the step from three to four stored digits: 974 reads 97.4, 1000
    // reads 100.0. Index 0 is where the two texts differ: the editor shows nothing, the report "
    // NO TONE".
    const Case cases[] = {
        {1, " 67.0 ", " 67.0"},
        {5, " 79.7 ", " 79.7"},
        {11, " 97.4 ", " 97.4"},
        {12, " 100.0 ", " 100.0"},
        {18, " 123.0 ", " 123.0"},
        {31, " 192.8 ", " 192.8"},
        {32, " 203.5 ", " 203.5"},
        {38, " 250.3 ", " 250.3"},
        {0, "", " NO TONE"},
        {39, "", ""},
        {-1, "", ""},
        {32767, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ctcssEditorLabel(c.index), c.editor) << c.index;
        EXPECT_EQ(ctcssPrintLabel(c.index), c.print) << c.index;
    }
}

TEST(TonesTest, DcsLabels) {
    struct Case {
        int index;
        const char* print;
        const char* code;
    };
    // The code text is padded to three digits where the report text is not: index 1 gives "023"
    // but " 23 ".
    const Case cases[] = {
        {1, " 23 ", "023"},   {8, " 47 ", "047"},   {16, " 74 ", "074"},   {17, " 114 ", "114"},
        {40, " 244 ", "244"}, {97, " 703 ", "703"}, {104, " 754 ", "754"}, {0, " NO TONE", ""},
        {105, "", ""},        {-5, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dcsPrintLabel(c.index), c.print) << c.index;
        EXPECT_EQ(dcsCodeText(c.index), c.code) << c.index;
    }
}

// The report aligns its second column on these widths.
TEST(TonesTest, PrintLabelWidthsFollowTheTableRanges) {
    // A leading blank plus "97.4" makes 5 characters up to index 11; from 100.0 on it is 6.
    for (int i = 1; i <= ctcssCount; ++i)
        EXPECT_EQ(ctcssPrintLabel(i).size(), i <= 11 ? 5u : 6u) << i;
    // DCS texts have a blank on both sides, so " 74 " at index 16 has 4 characters and " 114 " at
    // 17 has 5.
    for (int i = 1; i <= dcsCount; ++i) EXPECT_EQ(dcsPrintLabel(i).size(), i <= 16 ? 4u : 5u) << i;
}

TEST(TonesTest, ToneTypeTexts) {
    EXPECT_EQ(toneTypeEditorText(ToneType::NoTone), " NO TONE ");
    EXPECT_EQ(toneTypeEditorText(ToneType::Ctcss), " CTCSS ");
    EXPECT_EQ(toneTypeEditorText(ToneType::DcsInvert), "");
    EXPECT_EQ(toneTypeName(ToneType::NoTone), "NO TONE");
    EXPECT_EQ(toneTypeName(ToneType::Ctcss), "CTCSS");
    EXPECT_EQ(toneTypeName(ToneType::DcsInvert), "DCS Invert");
    EXPECT_EQ(toneTypeName(ToneType::DcsNonInvert), "DCS NonInv.");
    EXPECT_EQ(toneTypeName(0), "");
    EXPECT_EQ(toneTypeName(5), "");
}

TEST(TonesTest, StepWrap) {
    struct Case {
        const char* key;
        int16_t value, maximum, minimum, step, expected;
    };
    const Case cases[] = {
        {"+", 1, 38, 1, 1, 2},    // plain step up
        {"+", 38, 38, 1, 1, 1},   // 250.3 wraps to 67.0
        {"-", 1, 38, 1, 1, 38},   // 67.0 wraps to 250.3
        {"-", 12, 38, 1, 1, 11},  // plain step down
        {"+", 0, 38, 1, 1, 1},    // empty CTCSS value steps up to 67.0
        {"-", 0, 38, 1, 1, 38},   // and down to 250.3
        {"+", 50, 38, 1, 1, 1},   // above the table: "+" wraps
        {"-", 50, 38, 1, 1, 49},  // "-" counts down one per key
        {"-", 39, 38, 1, 1, 38},  // until it is back in the table
        {"+", 1, 2, 1, 1, 2},     // tone type toggles NO TONE / CTCSS
        {"+", 2, 2, 1, 1, 1},          {"-", 2, 2, 1, 1, 1},
        {"-", 1, 2, 1, 1, 2},          {" ", 1, 2, 1, 1, 2},             // any other key steps down
        {"", 2, 2, 1, 1, 1},           {"+", 1950, 2000, 50, 50, 2000},  // battery-save ON time
        {"+", 2000, 2000, 50, 50, 50}, {"-", 50, 2000, 50, 50, 2000},
        {"+", 498, 500, 0, 2, 500},  // resume time, step 2
        {"-", 0, 500, 0, 2, 500},
    };
    for (const Case& c : cases) {
        // stepWrap changes its argument in place, so each case steps a copy and the row keeps its
        // start value for the message.
        int16_t v = c.value;
        stepWrap(c.key, v, c.maximum, c.minimum, c.step);
        EXPECT_EQ(v, c.expected) << "key '" << c.key << "' from " << c.value;
    }
}

}  // namespace
}  // namespace radio
