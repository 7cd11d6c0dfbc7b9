/*
 * Converts screen cells to console cells and finds the stretches of each row that differ between
 * two screen images.
 */
#include "platform/windows/console_cells.h"

#include "platform/cp437.h"

namespace platform {

CHAR_INFO consoleCell(const Cell& cell) {
    CHAR_INFO info{};
    info.Char.UnicodeChar = static_cast<WCHAR>(cp437ToUnicode(cell.character));
    info.Attributes = cell.attribute;
    return info;
}

std::vector<SMALL_RECT> changedRuns(const ScreenImage* shown, const ScreenImage& wanted) {
    if (shown == nullptr) return {{0, 0, screenColumns - 1, screenRows - 1}};
    std::vector<SMALL_RECT> runs;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (shown->at(row, column) == wanted.at(row, column)) continue;
            const int first = column;
            // The run grows while the next cell differs too, and stops at the row's end. With
            // columns 10 and 11 of row 3 changed, it gives {9, 2, 10, 2}: left, top, right,
            // bottom.
            while (column < screenColumns &&
                   !(shown->at(row, column + 1) == wanted.at(row, column + 1)))
                ++column;
            runs.push_back({static_cast<SHORT>(first - 1), static_cast<SHORT>(row - 1),
                            static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)});
        }
    }
    return runs;
}

}  // namespace platform
