/*
 * Keeps files in memory and lists, reads, writes, deletes and probes them, with failures that can
 * be scheduled for each kind of operation. Operations that take a name check it first, then ask
 * takeFault(), and only then look at the files, so a refused name uses up no scheduled failure. A
 * writer gathers its data apart and reaches the files only through put() at the commit, so until
 * then readers see the older file.
 */
#include "platform/fake_file_system.h"

#include <algorithm>

namespace platform {

namespace {

FileStatus invalidName(std::string_view name) {
    return fileError(FileCondition::Other, name, "not a plain file name");
}

FileStatus notFound(std::string_view name) {
    return fileError(FileCondition::NotFound, name, "no such file");
}

// Collects the data in memory; the commit stores them as the file.
class FakeFileWriter final : public FileWriter {
  public:
    // Keeps a reference to the file system, which must therefore outlive the writer.
    FakeFileWriter(FakeFileSystem& files, std::string name)
        : files_(files), name_(std::move(name)) {}

    FileStatus write(std::string_view data) override {
        // Once closed, the writer answers each write or commit with the status that closed it.
        if (!open_) return closed_;
        FileStatus status = files_.takeFault(FileOperation::Write, name_);
        if (!status.ok()) return close(status);
        data_ += data;
        return {};
    }

    FileStatus commit() override {
        if (!open_) return closed_;
        FileStatus status = files_.takeFault(FileOperation::Commit, name_);
        if (!status.ok()) return close(status);
        // Must come before close(), which clears data_. The status passed to close() is for later
        // calls only; this commit still returns ok.
        files_.put(name_, std::move(data_));
        close(fileError(FileCondition::Other, name_, "already written"));
        return {};
    }

    void abort() override {
        // After a commit or a failure this does nothing, so the first closing status is kept.
        if (open_) close(fileError(FileCondition::Other, name_, "writing abandoned"));
    }

  private:
    // Returns the status it stores, so that a failing step can close the writer and report in one
    // statement.
    FileStatus close(FileStatus status) {
        open_ = false;
        data_.clear();
        closed_ = status;
        return status;
    }

    FakeFileSystem& files_;
    std::string name_;
    std::string data_;
    bool open_ = true;
    FileStatus closed_;
};

}  // namespace

// An existing file is changed where it stands and keeps its place in the listing order; a new one
// goes to the end.
void FakeFileSystem::put(std::string_view name, std::string contents) {
    for (File& file : files_) {
        if (file.name == name) {
            file.contents = std::move(contents);
            return;
        }
    }
    files_.push_back({std::string{name}, std::move(contents)});
}

// Compares names exactly, letter case included, unlike matchesPattern(). The result points into
// files_, so use it before the files change.
const FakeFileSystem::File* FakeFileSystem::find(std::string_view name) const {
    for (const File& file : files_) {
        if (file.name == name) return &file;
    }
    return nullptr;
}

// There is one slot for each operation, so a second call replaces a failure still waiting there.
void FakeFileSystem::failNext(FileOperation operation, FileCondition condition, int after) {
    faults_[static_cast<std::size_t>(operation)] = {true, condition, after};
}

// Counts matching operations for any file name. With after = 2, two calls pass and lower it to 1
// and 0, the third fails, and the fourth passes again because the failure is used up.
FileStatus FakeFileSystem::takeFault(FileOperation operation, std::string_view name) {
    Fault& fault = faults_[static_cast<std::size_t>(operation)];
    if (!fault.pending) return {};
    if (fault.after > 0) {
        --fault.after;
        return {};
    }
    fault.pending = false;
    return fileError(fault.condition, name, "injected failure");
}

FileStatus FakeFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    // No single file is concerned, so the failure names the directory. The names are already
    // cleared, so the caller gets an empty list with it.
    FileStatus status = takeFault(FileOperation::List, ".");
    if (!status.ok()) return status;
    for (const File& file : files_) {
        if (matchesPattern(pattern, file.name)) names.push_back(file.name);
    }
    return {};
}

FileStatus FakeFileSystem::read(std::string_view name, std::string& contents) {
    contents.clear();
    if (!isPlainFileName(name)) return invalidName(name);
    FileStatus status = takeFault(FileOperation::Read, name);
    if (!status.ok()) return status;
    const File* file = find(name);
    if (file == nullptr) return notFound(name);
    // Cuts a longer file to its first 65536 bytes and still reports ok; a shorter one is copied
    // whole.
    contents = file->contents.substr(0, maxReadSize);
    return {};
}

FileStatus FakeFileSystem::create(std::string_view name, std::unique_ptr<FileWriter>& writer) {
    if (!isPlainFileName(name)) return invalidName(name);
    FileStatus status = takeFault(FileOperation::Create, name);
    if (!status.ok()) return status;
    // Set only after every check has passed, so a refusal leaves the caller's pointer as it was.
    // The name itself stays absent until the commit.
    writer = std::make_unique<FakeFileWriter>(*this, std::string{name});
    return {};
}

FileStatus FakeFileSystem::remove(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    FileStatus status = takeFault(FileOperation::Remove, name);
    if (!status.ok()) return status;
    const auto it = std::find_if(files_.begin(), files_.end(),
                                 [&](const File& file) { return file.name == name; });
    if (it == files_.end()) return notFound(name);
    files_.erase(it);
    return {};
}

FileStatus FakeFileSystem::probe(std::string_view name) {
    if (!isPlainFileName(name)) return invalidName(name);
    FileStatus status = takeFault(FileOperation::Probe, name);
    if (!status.ok()) return status;
    return find(name) != nullptr ? FileStatus{} : notFound(name);
}

}  // namespace platform
