#pragma once
// The progress of a transfer subcommand as one line on a terminal that
// updates itself in place.

#include <cstdio>
#include <string>

namespace cli {

class ProgressLine {
  public:
    explicit ProgressLine(std::FILE* stream) : stream_(stream) {}
    // Replaces the line shown with `text`, blanking what is left of a
    // longer one.
    void show(const std::string& text);
    // Ends the line, so that what is written next starts on a line of its
    // own; nothing when nothing was shown.
    void end();

  private:
    std::FILE* stream_;
    size_t shown_ = 0;  // the width of the line on the terminal, 0 when none
};

}  // namespace cli
