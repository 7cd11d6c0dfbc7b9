/*
 * Reduces a stat result to the few numbers that tell files apart, for a path or an open
 * descriptor, and compares two such results; a failed stat or fstat gives nothing.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileIdentity identityOfStat(const struct stat& st) {
    const mode_t type = st.st_mode & S_IFMT;
    const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
    return {st.st_dev, st.st_ino, type, device ? st.st_rdev : 0};
}

}  // namespace

std::optional<FileIdentity> identityAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return identityOfStat(st);
}

std::optional<FileIdentity> identityOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return identityOfStat(st);
}

std::optional<FileIdentity> standardInputIdentity() {
    return identityOf(STDIN_FILENO);
}

std::optional<FileIdentity> standardOutputIdentity() {
    return identityOf(STDOUT_FILENO);
}

// Two device nodes with different inodes still match by device number. The type test keeps regular
// files, whose numbers are both 0, from matching that way.
bool sameFileOrDevice(const FileIdentity& a, const FileIdentity& b) {
    if (a.device == b.device && a.inode == b.inode) return true;
    return a.type == b.type && (a.type == S_IFCHR || a.type == S_IFBLK) &&
           a.deviceNumber == b.deviceNumber;
}

}  // namespace platform
