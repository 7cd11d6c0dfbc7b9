#include "platform/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace platform {
namespace {

constexpr std::string_view prefix = ".zorvin-";
constexpr std::string_view suffix = ".tmp";

// Whether all of `text` is a decimal number that `value` can hold.
template <typename Number>
bool readNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool processEnded(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Whether the file was last changed at least staleTemporaryFileAge ago.
bool oldEnough(const struct stat& st) {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    return now.tv_sec - st.st_mtim.tv_sec >= staleTemporaryFileAge.count();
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
    pid_t pid = 0;
    unsigned count = 0;
    if (dash == std::string_view::npos || !readNumber(name.substr(0, dash), pid) ||
        !readNumber(name.substr(dash + 1), count) || pid <= 0) {
        return 0;
    }
    return pid;
}

void removeStaleTemporaryFiles(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t maker = temporaryFileMaker(entry->d_name);
        if (maker == 0 || maker == self || !processEnded(maker)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && oldEnough(st)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

}  // namespace platform
