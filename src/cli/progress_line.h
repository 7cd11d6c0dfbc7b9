#pragma once
// The progress of a transfer subcommand as one line on a terminal that
// updates itself in place.

#include <cstdio>
#include <functional>
#include <string>

namespace cli {

class ProgressLine {
  public:
    explicit ProgressLine(std::FILE* stream);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Replaces the line shown with `text`, blanking what is left of a
    // longer one.
    void show(const std::string& text);
    // Ends the line, so that what is written next starts on a line of its
    // own; nothing when nothing was shown.
    void end();

    // Runs `print`, which writes whole lines, after ending the progress line
    // now shown, if any, which the next show() starts again below them. For
    // a message that comes while a transfer goes on; safe to call from any
    // thread.
    static void printBetween(const std::function<void()>& print);

  private:
    void endLocked();

    std::FILE* stream_;
    size_t shown_ = 0;  // the width of the line on the terminal, 0 when none
};

}  // namespace cli
