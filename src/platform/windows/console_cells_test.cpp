#include "platform/windows/console_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::string describe(const std::vector<SMALL_RECT>& runs) {
    std::string out;
    for (const SMALL_RECT& r : runs) {
        out += "[" + std::to_string(r.Top) + ":" + std::to_string(r.Left) + "-" +
               std::to_string(r.Bottom) + ":" + std::to_string(r.Right) + "]";
    }
    return out;
}

TEST(ConsoleCellsTest, CharactersAsUnicodeAndTheAttributeByteAsItIs) {
    struct Case {
        Cell cell;
        WCHAR character;
        WORD attributes;
    };
    const Case cases[] = {
        {{'A', 0x07}, L'A', 0x07},
        // Blue is the console's bit 0 as it is the PC's: no swap with red.
        {{0xc9, 0x1f},
         L'\u2554',
         FOREGROUND_BLUE | FOREGROUND_GREEN | FOREGROUND_RED | FOREGROUND_INTENSITY |
             BACKGROUND_BLUE},
        {{0xb0, 0x4e},
         L'\u2591',
         FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY | BACKGROUND_RED},
        {{0x01, 0xf0},
         L'\u263A',
         BACKGROUND_BLUE | BACKGROUND_GREEN | BACKGROUND_RED | BACKGROUND_INTENSITY},
        {{0x00, 0x70}, L' ', 0x70},
    };
    for (const Case& c : cases) {
        const CHAR_INFO info = consoleCell(c.cell);
        EXPECT_EQ(info.Char.UnicodeChar, c.character) << int(c.cell.character);
        EXPECT_EQ(info.Attributes, c.attributes) << int(c.cell.character);
    }
}

TEST(ConsoleCellsTest, OnlyTheRunsOfChangedCells) {
    ScreenImage shown;
    EXPECT_EQ(describe(changedRuns(nullptr, shown)), "[0:0-24:79]");
    EXPECT_EQ(describe(changedRuns(&shown, shown)), "");

    ScreenImage wanted = shown;
    wanted.cursorRow = 5;
    wanted.cursorVisible = true;
    EXPECT_EQ(describe(changedRuns(&shown, wanted)), "") << "the cursor is no cell";

    wanted.at(1, 1).character = 'x';    // a run of one at the top left
    wanted.at(3, 10).attribute = 0x70;  // a colour alone changes a cell
    wanted.at(3, 11).character = 'y';
    wanted.at(3, 13).character = 'z';   // one unchanged cell between: two runs
    wanted.at(25, 78).character = 'e';  // up to the bottom right
    wanted.at(25, 79).character = 'n';
    wanted.at(25, 80).character = 'd';
    EXPECT_EQ(describe(changedRuns(&shown, wanted)), "[0:0-0:0][2:9-2:10][2:12-2:12][24:77-24:79]");
}

}  // namespace
}  // namespace platform
