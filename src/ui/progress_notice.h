#pragma once
// The progress notice: a modal box of up to three centred lines, without
// buttons, that stays on the screen while a long operation runs.

#include <string>

#include "ui/toolkit.h"

namespace ui {

// Opens the notice and returns at once with the window handle it took (0 when
// all handles are in use); the caller closes it with window_destroy of that
// handle. Lines 2 and 3 may be empty.
int progress_notice_open(Toolkit& tk, const std::string& line1, const std::string& line2,
                         const std::string& line3);

}  // namespace ui
