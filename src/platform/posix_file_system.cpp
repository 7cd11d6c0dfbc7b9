#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

Status invalidName(std::string_view name) {
    return failure(Condition::Other, name, "not a plain file name");
}

Status writeAll(int fd, std::string_view data, std::string_view name) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errnoFailure(errno, name);
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Makes a rename in `directory` durable. Not every file system can sync a
// directory, and the new file is in place already, so a failure is ignored.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class PosixFileWriter final : public FileWriter {
  public:
    PosixFileWriter(int fd, std::string temporary, std::string target, std::string directory,
                    std::string name)
        : fd_(fd),
          temporary_(std::move(temporary)),
          target_(std::move(target)),
          directory_(std::move(directory)),
          name_(std::move(name)) {}
    ~PosixFileWriter() override { abort(); }

    Status write(std::string_view data) override {
        if (fd_ < 0) return closed_;
        Status status = writeAll(fd_, data, name_);
        if (!status.ok()) fail(status);
        return status;
    }

    Status commit() override {
        if (fd_ < 0) return closed_;
        if (::fsync(fd_) != 0) return fail(errnoFailure(errno, name_));
        const int fd = fd_;
        fd_ = -1;
        // The descriptor is released even when close reports an error.
        if (::close(fd) != 0) return discard(errnoFailure(errno, name_));
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            return discard(errnoFailure(errno, name_));
        }
        syncDirectory(directory_);
        closed_ = failure(Condition::Other, name_, "already written");
        return {};
    }

    void abort() override {
        if (fd_ < 0) return;
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
        closed_ = failure(Condition::Other, name_, "writing abandoned");
    }

  private:
    Status fail(Status status) {
        abort();
        closed_ = status;
        return status;
    }
    Status discard(Status status) {
        ::unlink(temporary_.c_str());
        closed_ = status;
        return status;
    }

    int fd_;
    std::string temporary_;
    std::string target_;
    std::string directory_;
    std::string name_;
    Status closed_;  // what write and commit report once the file is closed
};

}  // namespace

PosixFileSystem::PosixFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string PosixFileSystem::pathOf(std::string_view name) const {
    std::string path = directory_;
    path += '/';
    path += name;
    return path;
}

Status PosixFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(directory_.c_str());
    if (dir == nullptr) return errnoFailure(errno, directory_);
    Status status;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) status = errnoFailure(errno, directory_);
            break;
        }
        if (!isPlainFileName(entry->d_name) || !matchesPattern(pattern, entry->d_name)) continue;
        bool directory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            directory = ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (!directory) names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return status;
}

Status PosixFileSystem::read(std::string_view name, std::string& contents) {
    contents.clear();
    if (!isPlainFileName(name)) return invalidName(name);
    // Non-blocking, so that a FIFO or a device of that name cannot stall the
    // program; only regular files are read.
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    Status status;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        status = errnoFailure(errno, name);
    } else if (!S_ISREG(st.st_mode)) {
        status = failure(Condition::Other, name, "not a regular file");
    } else {
        contents.resize(maxReadSize);
        std::size_t got = 0;
        while (got < maxReadSize) {
            const ssize_t n = ::read(fd, contents.data() + got, maxReadSize - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                status = errnoFailure(errno, name);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        contents.resize(status.ok() ? got : 0);
    }
    ::close(fd);
    return status;
}

Status PosixFileSystem::create(std::string_view name, std::unique_ptr<FileWriter>& writer) {
    if (!isPlainFileName(name)) return invalidName(name);
    const std::string target = pathOf(name);

    // An older file keeps its permissions, and one that may not be written
    // (a read-only file) is refused as it would be when opened for writing.
    mode_t mode = 0666;  // narrowed by the umask for a new file
    bool replacing = false;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return errnoFailure(EISDIR, name);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return errnoFailure(errno, name);
        }
        mode = st.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return errnoFailure(errno, name);
    }

    // A hidden name that no data file pattern matches, new for this process.
    const std::string prefix = directory_ + "/.zorvin-" + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + std::to_string(temporaryCount_++) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) return errnoFailure(errno, name);
    }
    if (fd < 0) return errnoFailure(EEXIST, name);
    if (replacing) ::fchmod(fd, mode);  // the umask may have narrowed it

    writer =
        std::make_unique<PosixFileWriter>(fd, temporary, target, directory_, std::string{name});
    return {};
}

Status PosixFileSystem::remove(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    if (::unlink(pathOf(name).c_str()) != 0) return errnoFailure(errno, name);
    return {};
}

Status PosixFileSystem::probe(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    const int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    ::close(fd);
    return {};
}

}  // namespace platform
