/*
 * Keeps a directory as a list of named strings and answers the file operations from it, without
 * touching a disk. An operation on a named file first refuses a name that is not plain, then asks
 * whether an injected failure is due, and only then looks at the stored files. Written data
 * gathers in a separate writer object and reaches the directory at its commit. That writer draws
 * its failures from the directory's own fault table, so it must not outlive the directory.
 */
#include "kit/fake_file_system.h"

#include <algorithm>

namespace testkit {

namespace {

platform::Status invalidName(std::string_view name) {
    return platform::failure(platform::Condition::Other, name, "not a plain file name");
}

platform::Status notFound(std::string_view name) {
    return platform::failure(platform::Condition::NotFound, name, "no such file");
}

// Collects the data in memory; the commit stores them as the file.
class FakeFileWriter final : public platform::FileWriter {
  public:
    FakeFileWriter(FakeFileSystem& files, std::string name)
        : files_(files), name_(std::move(name)) {}

    platform::Status write(std::string_view data) override {
        // Once closed, the writer answers with the status that closed it, and such calls do not
        // count towards a pending fault.
        if (!open_) return closed_;
        platform::Status status = files_.takeFault(FileOperation::Write, name_);
        // A failed write ends the writer and drops what earlier writes collected, so a later
        // commit cannot store a partial file.
        if (!status.ok()) return close(status);
        data_ += data;
        return {};
    }

    platform::Status commit() override {
        if (!open_) return closed_;
        platform::Status status = files_.takeFault(FileOperation::Commit, name_);
        if (!status.ok()) return close(status);
        // Storing comes before closing, because close() empties data_.
        files_.put(name_, std::move(data_));
        close(platform::failure(platform::Condition::Other, name_, "already written"));
        return {};
    }

    void abort() override {
        // After a commit or a failure this does nothing, so the first reason for closing is kept.
        if (open_) close(platform::failure(platform::Condition::Other, name_, "writing abandoned"));
    }

  private:
    platform::Status close(platform::Status status) {
        open_ = false;
        data_.clear();
        closed_ = status;
        return status;
    }

    FakeFileSystem& files_;
    std::string name_;
    std::string data_;
    bool open_ = true;
    platform::Status closed_;
};

}  // namespace

void FakeFileSystem::put(std::string_view name, std::string contents) {
    for (File& file : files_) {
        if (file.name == name) {
            file.contents = std::move(contents);
            return;
        }
    }
    files_.push_back({std::string{name}, std::move(contents)});
}

const FakeFileSystem::File* FakeFileSystem::find(std::string_view name) const {
    for (const File& file : files_) {
        // The pointer leads into the vector, so a later put() or remove() can invalidate it.
        if (file.name == name) return &file;
    }
    return nullptr;
}

void FakeFileSystem::failNext(FileOperation operation, platform::Condition condition, int after) {
    faults_[static_cast<std::size_t>(operation)] = {true, condition, after};
}

platform::Status FakeFileSystem::takeFault(FileOperation operation, std::string_view name) {
    Fault& fault = faults_[static_cast<std::size_t>(operation)];
    if (!fault.pending) return {};
    // With after = 2, the first two calls lower the count to 1 and 0 and pass; the third fails and
    // clears the fault.
    if (fault.after > 0) {
        --fault.after;
        return {};
    }
    fault.pending = false;
    return platform::failure(fault.condition, name, "injected failure");
}

platform::Status FakeFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    platform::Status status = takeFault(FileOperation::List, ".");
    if (!status.ok()) return status;
    for (const File& file : files_) {
        if (platform::matchesPattern(pattern, file.name)) names.push_back(file.name);
    }
    return {};
}

platform::Status FakeFileSystem::read(std::string_view name, std::string& contents) {
    // Emptied before any check, so a failed read never leaves old contents with the caller.
    contents.clear();
    if (!platform::isPlainFileName(name)) return invalidName(name);
    // The fault is taken before the lookup, so it also strikes for a file that does not exist.
    platform::Status status = takeFault(FileOperation::Read, name);
    if (!status.ok()) return status;
    const File* file = find(name);
    if (file == nullptr) return notFound(name);
    if (file->contents.size() > platform::maxReadSize)
        return platform::failure(platform::Condition::Other, name,
                                 platform::tooLargeReason(file->contents.size()));
    contents = file->contents;
    return {};
}

platform::Status FakeFileSystem::create(std::string_view name,
                                        std::unique_ptr<platform::FileWriter>& writer) {
    if (!platform::isPlainFileName(name)) return invalidName(name);
    platform::Status status = takeFault(FileOperation::Create, name);
    if (!status.ok()) return status;
    // An existing file of this name keeps its contents until the writer commits.
    writer = std::make_unique<FakeFileWriter>(*this, std::string{name});
    return {};
}

platform::Status FakeFileSystem::remove(std::string_view name) {
    if (!platform::isPlainFileName(name)) return invalidName(name);
    platform::Status status = takeFault(FileOperation::Remove, name);
    if (!status.ok()) return status;
    const auto it = std::find_if(files_.begin(), files_.end(),
                                 [&](const File& file) { return file.name == name; });
    if (it == files_.end()) return notFound(name);
    // Erasing keeps the remaining files in their order, which list() follows.
    files_.erase(it);
    return {};
}

platform::Status FakeFileSystem::probe(std::string_view name) {
    if (!platform::isPlainFileName(name)) return invalidName(name);
    platform::Status status = takeFault(FileOperation::Probe, name);
    if (!status.ok()) return status;
    return find(name) != nullptr ? platform::Status{} : notFound(name);
}

}  // namespace testkit
