#include "platform/temporary_files.h"

#include <charconv>

namespace platform {
namespace {

constexpr std::string_view prefix = ".zorvin-";
constexpr std::string_view suffix = ".tmp";

// Whether all of `text` is a decimal number that `value` can hold.
template <typename Number>
bool readNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached too: "7a" stops after the 7 and is refused.
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string temporaryFileName(pid_t pid, unsigned count) {
    return std::string{prefix} + std::to_string(pid) + "-" + std::to_string(count) +
           std::string{suffix};
}

pid_t temporaryFileMaker(std::string_view name) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
    name.remove_prefix(prefix.size());
    name.remove_suffix(suffix.size());
    const std::size_t dash = name.find('-');
    // Process ids fit an int on every system here; Windows, whose pid_t is
    // wider, hands out small ones.
    int pid = 0;
    unsigned count = 0;
    if (dash == std::string_view::npos || !readNumber(name.substr(0, dash), pid) ||
        !readNumber(name.substr(dash + 1), count) || pid <= 0) {
        return 0;
    }
    return pid;
}

}  // namespace platform
