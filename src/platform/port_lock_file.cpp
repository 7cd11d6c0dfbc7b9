#include "platform/port_lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/pending_temporary_files.h"

namespace platform {
namespace {

// The lock file's name for device: that of the device file itself, so that
// a link such as /dev/serial/by-id/... and the device it leads to share one.
// Nothing when the device is not there (opening it then says so).
std::optional<std::string> lockName(const std::string& device) {
    char* real = ::realpath(device.c_str(), nullptr);
    if (real == nullptr) return std::nullopt;
    std::string path = real;
    std::free(real);
    return "LCK.." + path.substr(path.rfind('/') + 1);
}

// The process that the lock file at path names; 0 when there is no file or
// it names none.
pid_t lockOwner(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t count = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (count <= 0) return 0;
    const long pid = std::strtol(text, nullptr, 10);
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool processAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The owner of the lock file at path while it is alive, else 0.
pid_t liveLockOwner(const std::string& path) {
    const pid_t owner = lockOwner(path);
    return owner > 0 && processAlive(owner) ? owner : 0;
}

enum class Made { Yes, Exists, Cannot };

// Makes the lock file at path for this process. It is written under a name
// of its own first and then linked into place, so that no other program ever
// finds it half written, and only if no lock file is there. Both names are
// pending files from the moment they exist, which an ending signal or exit
// removes (see pending_temporary_files.h).
Made makeLockFile(const std::string& directory, const std::string& path) {
    const std::string temporary = directory + "/LTMP." + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int fd = createPendingFile(temporary, 0644);
    if (fd < 0) return Made::Cannot;
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
    const bool written = ::write(fd, text, length) == length;
    ::close(fd);
    const int linked = written ? linkPendingFile(temporary, path) : -1;
    const int error = errno;
    removePendingFile(temporary);
    if (linked == 0) return Made::Yes;
    return written && error == EEXIST ? Made::Exists : Made::Cannot;
}

}  // namespace

Status PortLockFile::take(const std::string& directory, const std::string& device,
                          std::unique_ptr<PortLockFile>& lock) {
    lock.reset();
    const std::optional<std::string> name = lockName(device);
    if (!name) return {};
    const std::string path = directory + "/" + *name;
    // A second round only when another program made its lock file between
    // the look and the making of ours.
    for (int round = 0; round < 2; ++round) {
        if (const pid_t owner = liveLockOwner(path); owner > 0) return portInUse(device, owner);
        ::unlink(path.c_str());  // the lock of a process that is gone, if any
        switch (makeLockFile(directory, path)) {
            case Made::Yes:
                lock.reset(new PortLockFile(path));
                return {};
            case Made::Exists:
                continue;
            case Made::Cannot:
                return {};
        }
    }
    return portInUse(device, lockOwner(path));
}

PortLockFile::~PortLockFile() {
    if (lockOwner(path_) == ::getpid()) {
        removePendingFile(path_);
    } else {
        forgetPendingFile(path_);
    }
}

pid_t portLockHolder(const std::string& directory, const std::string& device) {
    const std::optional<std::string> name = lockName(device);
    return name ? liveLockOwner(directory + "/" + *name) : 0;
}

}  // namespace platform
