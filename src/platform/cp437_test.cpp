#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace platform {
namespace {

TEST(Cp437Test, FrameAndMenuCharactersMapToTheirGlyphs) {
    EXPECT_EQ(cp437ToUnicode(218), U'\u250C');  // top-left corner
    EXPECT_EQ(cp437ToUnicode(196), U'\u2500');
    EXPECT_EQ(cp437ToUnicode(179), U'\u2502');
    EXPECT_EQ(cp437ToUnicode(217), U'\u2518');
    EXPECT_EQ(cp437ToUnicode(201), U'\u2554');  // double frame
    EXPECT_EQ(cp437ToUnicode(175), U'\u00BB');  // menu mark
    EXPECT_EQ(cp437ToUnicode(176), U'\u2591');  // scroll bar shade
    EXPECT_EQ(cp437ToUnicode('A'), U'A');
    EXPECT_EQ(cp437ToUnicode(0), U' ');
}

TEST(Cp437Test, EveryCharacterHasItsOwnGlyph) {
    std::set<char32_t> seen;
    // Code 0 is left out because it shows as a space, the same as code 32; the other 255 must all
    // differ.
    for (int code = 1; code < 256; ++code) seen.insert(cp437ToUnicode(static_cast<uint8_t>(code)));
    EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Test, TypedCharactersMapBack) {
    // The round trip is checked from 32 up, without 127.
    for (int code = 32; code < 256; ++code) {
        if (code == 127) continue;
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
    }
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);  // euro sign: not in the code page
    EXPECT_EQ(unicodeToCp437(U'\r'), -1);
}

TEST(Cp437Test, AsciiStandInsArePrintable) {
    for (int code = 0; code < 256; ++code) {
        char c = cp437ToAscii(static_cast<uint8_t>(code));
        EXPECT_TRUE(c >= 32 && c < 127) << code;
    }
    EXPECT_EQ(cp437ToAscii(218), '+');
    EXPECT_EQ(cp437ToAscii(196), '-');
    EXPECT_EQ(cp437ToAscii(179), '|');
    EXPECT_EQ(cp437ToAscii(175), '>');
}

// The glyphs the screen draws next to one another keep apart without UTF-8:
// a scroll bar's thumb and track, the shades, the blocks, a frame's lines
// and corners, the marks and arrows beside the text.
TEST(Cp437Test, AsciiStandInsOfNeighbouringGlyphsDiffer) {
    EXPECT_EQ(cp437ToAscii(219), '#');  // thumb
    EXPECT_EQ(cp437ToAscii(176), ':');  // track, and a window's move bar
    const std::vector<std::vector<int>> neighbours = {
        {176, 177, 178, 219, 220, 221, 222, 223, ' '},  // shades, blocks and the blank
        {218, 196, 179, ' '},                           // single frame: corner, lines
        {201, 205, 186, ' '},                           // double frame
        {196, 205, 176},         // the lines of either frame, a window's move bar
        {0x18, 0x19, 176, 219},  // vertical scroll bar: arrows, track, thumb
        {0x1B, 0x1A, 176, 219},  // horizontal scroll bar
        {0x04, '(', ')', ' '},   // an option button's mark
    };
    for (const auto& group : neighbours) {
        std::set<char> seen;
        for (int code : group) {
            const char standIn = cp437ToAscii(static_cast<uint8_t>(code));
            EXPECT_TRUE(seen.insert(standIn).second) << code << " shares its stand-in " << standIn;
        }
    }
}

}  // namespace
}  // namespace platform
