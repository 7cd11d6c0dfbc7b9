/*
 * Holds the rules on file names and the wording of a size refusal, which need no system call.
 */
#include "platform/file_system.h"

namespace platform {

std::string tooLargeReason(unsigned long long size) {
    return std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxReadSize) +
           " bytes (" + std::to_string(maxReadSize >> 20) + " MiB) of a file read";
}

bool isPlainFileName(std::string_view name) {
    // The length 2 keeps the NUL in the search set, since a bare literal would end at it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view{"/\0", 2}) == std::string_view::npos;
}

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    // Greedy match with backtracking to the last "*": linear for one "*",
    // never exponential.
    std::size_t p = 0, n = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && foldCase(pattern[p]) == foldCase(name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching restarts after it:
            // "*.dat" on "A.B.DAT" fails at "B", moves on to the second dot and succeeds.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace platform
