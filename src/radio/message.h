#pragma once
// A message for the user: its lines and the place of the box that shows it.
// The rules say which message they give; the dialogs show it.

#include <string>

namespace radio {

struct Message {
    std::string text;            // lines separated by "|"
    int row1, col1, row2, col2;  // the interior of the box on the screen
};

}  // namespace radio
