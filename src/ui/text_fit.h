#pragma once
// Fitting texts into screen cells.

#include <string>

namespace ui {

// The text without its trailing blanks.
inline std::string trimRight(const std::string& s) {
    const size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// The text cut or padded with blanks to exactly width characters.
inline std::string fitWidth(const std::string& text, int width) {
    if (width <= 0) return "";
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

}  // namespace ui
