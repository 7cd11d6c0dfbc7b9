#pragma once
// Reading text off a screen image for tests: the text of a row, and where on
// the 80x25 screen a text is shown.

#include <string>
#include <utility>

#include "platform/console.h"

namespace testkit {

// Columns col1..col2 of a row of an image as code page 437 bytes.
std::string screenText(const platform::ScreenImage& image, int row, int col1, int col2);

// Where the image shows `text` within one row, the topmost and then leftmost
// place: row and column, or 0, 0.
std::pair<int, int> placeOnScreen(const platform::ScreenImage& image, const std::string& text);

// Whether the image shows `text` within one row.
inline bool screenShows(const platform::ScreenImage& image, const std::string& text) {
    return placeOnScreen(image, text).first != 0;
}

}  // namespace testkit
