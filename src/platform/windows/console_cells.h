#pragma once
// The screen's cells as the Windows console's: the code page 437 character as
// its Unicode character, the attribute byte as the colour attributes (the
// console's bits are the PC's), and the parts of the screen that an update
// writes.

#include <windows.h>

#include <vector>

#include "platform/console.h"

namespace platform {

CHAR_INFO consoleCell(const Cell& cell);

// The rectangles (0-based, inclusive) of the cells to write to bring the
// console from showing `shown` to showing `wanted`: each run of changed cells
// in a row; with no `shown`, the whole screen in one.
std::vector<SMALL_RECT> changedRuns(const ScreenImage* shown, const ScreenImage& wanted);

}  // namespace platform
