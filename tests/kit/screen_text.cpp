/*
 * Turns rows of a screen image into strings and searches them one by one, so a text that wraps
 * onto the next row is not found.
 */
#include "kit/screen_text.h"

namespace testkit {

std::string screenText(const platform::ScreenImage& image, int row, int col1, int col2) {
    std::string s;
    for (int c = col1; c <= col2; ++c) s += static_cast<char>(image.at(row, c).character);
    return s;
}

std::pair<int, int> placeOnScreen(const platform::ScreenImage& image, const std::string& text) {
    for (int r = 1; r <= platform::screenRows; ++r) {
        const size_t at = screenText(image, r, 1, platform::screenColumns).find(text);
        // find counts from 0 but columns from 1, which leaves 0 free to mean not found.
        if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
    }
    return {0, 0};
}

}  // namespace testkit
