/*
 * Redraws one terminal line by starting each text with a carriage return and padding it with
 * spaces.
 */
#include "cli/progress_line.h"

#include <algorithm>

namespace cli {

void ProgressLine::show(const std::string& text) {
    std::string line = "\r" + text;
    // After "pass 1 of 100", 13 wide, "pass 2" gets 7 spaces.
    if (text.size() < shown_) line.append(shown_ - text.size(), ' ');
    shown_ = std::max(shown_, text.size());
    std::fputs(line.c_str(), stream_);
    // No line feed is written, so the text could otherwise stay in the buffer.
    std::fflush(stream_);
}

void ProgressLine::end() {
    if (shown_ == 0) return;
    std::fputc('\n', stream_);
    shown_ = 0;
}

}  // namespace cli
