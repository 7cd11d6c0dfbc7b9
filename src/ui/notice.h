#pragma once
// Two ready-made modal dialogs: the message box with up to three command
// buttons, and the scrolling list from which one entry is picked.

#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

// Shows the message (lines separated by "|") in a box whose interior is the
// screen rectangle (row1, col1)-(row2, col2), each line written with
// window_write_text in line_mode, and waits for a button. An empty label1
// gives the single button "OK"; an empty label2 ignores label3. Returns the
// number of the button chosen; Esc chooses the last button labelled
// "CANCEL" (any letter case), or 0 when there is none. Returns 0 at once,
// drawing nothing, when the rectangle is off the screen or too small for the
// buttons, or when no window handle is free.
int notice_box(Toolkit& tk, int line_mode, const std::string& message, int row1, int col1, int row2,
               int col2, std::string label1, std::string label2, std::string label3);

// Lets the user pick one of items[0] .. items[count - 1] (the entries 1 to
// count) from a scrolling list in window 1. width is clamped to 14..55 and
// the caller's variable receives the clamped value. Returns the chosen entry
// number, or 0 when the list was cancelled (or count is 0, when nothing is
// shown). Every open window is closed before it returns.
int pick_list(Toolkit& tk, const std::vector<std::string>& items, int count, int& width);

}  // namespace ui
