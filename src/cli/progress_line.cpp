#include "cli/progress_line.h"

#include <algorithm>
#include <mutex>

namespace cli {
namespace {

// The progress line that lives now (a command shows one at a time), and the
// lock that keeps its writes and the messages between them apart.
std::mutex lineMutex;
ProgressLine* liveLine = nullptr;

}  // namespace

ProgressLine::ProgressLine(std::FILE* stream) : stream_(stream) {
    const std::lock_guard lock(lineMutex);
    liveLine = this;
}

ProgressLine::~ProgressLine() {
    const std::lock_guard lock(lineMutex);
    if (liveLine == this) liveLine = nullptr;
}

void ProgressLine::show(const std::string& text) {
    const std::lock_guard lock(lineMutex);
    std::string line = "\r" + text;
    if (text.size() < shown_) line.append(shown_ - text.size(), ' ');
    shown_ = std::max(shown_, text.size());
    std::fputs(line.c_str(), stream_);
    std::fflush(stream_);
}

void ProgressLine::end() {
    const std::lock_guard lock(lineMutex);
    endLocked();
}

void ProgressLine::endLocked() {
    if (shown_ == 0) return;
    std::fputc('\n', stream_);
    shown_ = 0;
}

void ProgressLine::printBetween(const std::function<void()>& print) {
    const std::lock_guard lock(lineMutex);
    if (liveLine != nullptr) liveLine->endLocked();
    print();
}

}  // namespace cli
