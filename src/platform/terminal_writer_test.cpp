#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

const TerminalStyle utf8Style;

// A blue desktop with a grey list whose row 5 is highlighted.
ScreenImage listScreen(int highlightedRow) {
    ScreenImage image;
    for (auto& cell : image.cells) cell = {' ', 0x17};
    for (int row = 3; row <= 8; ++row) {
        for (int column = 10; column <= 19; ++column) {
            image.at(row, column) = {static_cast<uint8_t>('A' + row), 0x70};
        }
    }
    for (int column = 10; column <= 19; ++column) image.at(highlightedRow, column).attribute = 0x07;
    return image;
}

TEST(TerminalWriterTest, SameImageCostsNothing) {
    ScreenImage image = listScreen(5);
    EXPECT_EQ(screenUpdate(&image, image, utf8Style), "");
}

TEST(TerminalWriterTest, MovingAHighlightRewritesOnlyTheTwoLines) {
    ScreenImage before = listScreen(5);
    ScreenImage after = listScreen(6);
    EXPECT_EQ(screenUpdate(&before, after, utf8Style),
              "\x1b[5;10H\x1b[30;47mFFFFFFFFFF"
              "\x1b[6;10H\x1b[37;40mGGGGGGGGGG");
}

TEST(TerminalWriterTest, NearbyChangesShareOneRunAndFarOnesDoNot) {
    ScreenImage before;
    ScreenImage after;
    after.at(2, 1).character = 'a';
    after.at(2, 5).character = 'b';  // three unchanged cells between: bridged
    after.at(2, 30).character = 'c';
    EXPECT_EQ(screenUpdate(&before, after, utf8Style), "\x1b[2;1H\x1b[37;40ma   b\x1b[2;30Hc");
}

TEST(TerminalWriterTest, ColoursSwapRedAndBlueAndUseBrightCodes) {
    struct Case {
        uint8_t attribute;
        const char* sixteen;
        const char* eight;
    } cases[] = {
        {0x07, "\x1b[37;40m", "\x1b[0;37;40m"},     // grey on black
        {0x17, "\x1b[37;44m", "\x1b[0;37;44m"},     // grey on blue
        {0x1e, "\x1b[93;44m", "\x1b[0;1;33;44m"},   // yellow on blue
        {0x4f, "\x1b[97;41m", "\x1b[0;1;37;41m"},   // bright white on red
        {0x70, "\x1b[30;47m", "\x1b[0;30;47m"},     // black on grey
        {0x08, "\x1b[90;40m", "\x1b[0;1;30;40m"},   // dark grey
        {0xc1, "\x1b[34;101m", "\x1b[0;34;41m"},    // blue on light red
        {0x36, "\x1b[33;46m", "\x1b[0;33;46m"},     // brown on cyan
        {0x9c, "\x1b[91;104m", "\x1b[0;1;31;44m"},  // light red on light blue
        {0x25, "\x1b[35;42m", "\x1b[0;35;42m"},     // magenta on green
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourSequence(c.attribute, false), c.sixteen) << int(c.attribute);
        EXPECT_EQ(colourSequence(c.attribute, true), c.eight) << int(c.attribute);
    }
}

TEST(TerminalWriterTest, FrameCharactersAsUtf8OrAsciiStandIns) {
    ScreenImage before;
    ScreenImage after;
    const uint8_t frame[] = {218, 196, 191, 179, 175, 176};
    for (int i = 0; i < 6; ++i) after.at(3, 1 + i).character = frame[i];
    EXPECT_EQ(screenUpdate(&before, after, utf8Style),
              "\x1b[3;1H\x1b[37;40m\u250C\u2500\u2510\u2502\u00BB\u2591");
    TerminalStyle ascii;
    ascii.utf8 = false;
    EXPECT_EQ(screenUpdate(&before, after, ascii), "\x1b[3;1H\x1b[37;40m+-+|>#");
}

TEST(TerminalWriterTest, FullRedrawClearsAndDrawsEveryRow) {
    ScreenImage image = listScreen(5);
    std::string bytes = screenUpdate(nullptr, image, utf8Style);
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J", 0), 0u);
    for (int row = 1; row <= screenRows; ++row) {
        EXPECT_NE(bytes.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
    }
    EXPECT_NE(bytes.find("\x1b[30;47mEEEEEEEEEE"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "\x1b[?25l");  // the cursor hidden
    EXPECT_EQ(bytes.find("\x1b[24;81"), std::string::npos);
}

TEST(TerminalWriterTest, CursorIsShownMovedAndHidden) {
    ScreenImage hidden;
    ScreenImage shown = hidden;
    shown.cursorVisible = true;
    shown.cursorRow = 7;
    shown.cursorColumn = 12;
    EXPECT_EQ(screenUpdate(&hidden, shown, utf8Style), "\x1b[7;12H\x1b[4 q\x1b[?25h");

    ScreenImage moved = shown;
    moved.cursorColumn = 13;
    EXPECT_EQ(screenUpdate(&shown, moved, utf8Style), "\x1b[7;13H");

    ScreenImage typed = moved;  // a character typed: the cursor goes back after the text
    typed.at(7, 12).character = 'x';
    EXPECT_EQ(screenUpdate(&moved, typed, utf8Style), "\x1b[7;12H\x1b[37;40mx\x1b[7;13H");

    EXPECT_EQ(screenUpdate(&typed, hidden, utf8Style), "\x1b[7;12H\x1b[37;40m \x1b[?25l");

    TerminalStyle noShape;
    noShape.cursorShape = false;
    EXPECT_EQ(screenUpdate(&hidden, shown, noShape), "\x1b[7;12H\x1b[?25h");
}

}  // namespace
}  // namespace platform
