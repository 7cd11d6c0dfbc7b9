#include "platform/file_writers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/pending_temporary_files.h"
#include "platform/temporary_files.h"

namespace platform {
namespace {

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

class ReplacingWriter final : public FileWriter {
  public:
    ReplacingWriter(int fd, std::string temporary, std::string target, std::string name)
        : fd_(fd),
          temporary_(std::move(temporary)),
          target_(std::move(target)),
          name_(std::move(name)) {}
    ~ReplacingWriter() override { abort(); }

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
        forgetPendingFile(temporary_);
        syncDirectory(directoryOf(target_));
        closed_ = failure(Condition::Other, name_, "already written");
        return {};
    }

    void abort() override {
        if (fd_ < 0) return;
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
        forgetPendingFile(temporary_);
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
        forgetPendingFile(temporary_);
        closed_ = status;
        return status;
    }

    int fd_;
    std::string temporary_;
    std::string target_;
    std::string name_;
    Status closed_;  // what write and commit report once the file is closed
};

// Writes `data` to a stream whose reader may have gone: that is reported as
// a failure (EPIPE) instead of SIGPIPE ending the program.
Status writeToStream(int fd, std::string_view data, std::string_view name) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const Status status = writeAll(fd, data, name);
    // A SIGPIPE pending now was raised by this write, since it was not
    // blocked before: take it.
    sigset_t waiting;
    if (!sigismember(&previous, SIGPIPE) && ::sigpending(&waiting) == 0 &&
        sigismember(&waiting, SIGPIPE)) {
        const timespec noWait{};
        ::sigtimedwait(&pipeSignal, nullptr, &noWait);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return status;
}

class StreamWriter final : public FileWriter {
  public:
    StreamWriter(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~StreamWriter() override { abort(); }

    Status write(std::string_view data) override {
        if (fd_ < 0) return closed_;
        data_ += data;
        return {};
    }

    Status commit() override {
        if (fd_ < 0) return closed_;
        Status status = writeToStream(fd_, data_, name_);
        data_.clear();
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && status.ok()) status = errnoFailure(errno, name_);
        closed_ = status.ok() ? failure(Condition::Other, name_, "already written") : status;
        return status;
    }

    void abort() override {
        if (fd_ < 0) return;
        ::close(fd_);
        fd_ = -1;
        data_.clear();
        closed_ = failure(Condition::Other, name_, "writing abandoned");
    }

  private:
    int fd_;
    std::string name_;
    std::string data_;  // sent by the commit
    Status closed_;     // what write and commit report once the stream is closed
};

// Gives the new file `fd` the owner of the file it replaces where this
// process may, else at least its group.
void keepOwner(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // The file keeps this process's user and group.
    }
}

}  // namespace

Status startReplacing(const WriteTarget& target, std::string_view name, unsigned& count,
                      std::unique_ptr<FileWriter>& writer) {
    const bool replacing = target.kind == WriteTargetKind::RegularFile;
    // A read-only file is refused as it would be when opened for writing.
    if (replacing && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errnoFailure(errno, name);
    }
    const mode_t mode = replacing ? target.existing.st_mode & 07777 : 0666;

    const std::string directory = directoryOf(target.path);
    removeStaleTemporaryFiles(directory);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory + "/" + temporaryFileName(::getpid(), count++);
        fd = createPendingFile(temporary, mode);
        if (fd < 0 && errno != EEXIST) return errnoFailure(errno, name);
    }
    if (fd < 0) return errnoFailure(EEXIST, name);
    if (replacing) {
        keepOwner(fd, target.existing);
        ::fchmod(fd, mode);  // after the owner, whose change clears set-id bits; past the umask
    }
    writer = std::make_unique<ReplacingWriter>(fd, temporary, target.path, std::string{name});
    return {};
}

Status startStream(const std::string& path, std::string_view name,
                   std::unique_ptr<FileWriter>& writer) {
    // Blocks as any writer of a FIFO does until a reader opens it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoFailure(errno, name);
    writer = std::make_unique<StreamWriter>(fd, std::string{name});
    return {};
}

}  // namespace platform
