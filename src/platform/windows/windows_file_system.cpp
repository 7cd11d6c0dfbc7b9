// The files of one directory on Windows. Names are found without regard to
// letter case, as the system does; a name is refused unless Windows keeps it
// as written (windows_file_name.h). Files are written as replacing_writer.h
// says.
#include <windows.h>

#include "platform/file_system.h"
#include "platform/windows/replacing_writer.h"
#include "platform/windows/windows_file_name.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

Status invalidName(std::string_view name) {
    return failure(Condition::Other, name, "not a plain file name");
}

// An open handle, closed when it goes.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// Opens an existing file or directory at `path` with `access`, sharing it
// with everybody else.
Handle openExisting(const std::wstring& path, DWORD access) {
    // Directories open only with backup semantics.
    return Handle(CreateFileW(path.c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The attributes of the file or directory of `file`, 0 when unknown.
DWORD attributesOf(const Handle& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file.get(), &info) ? info.dwFileAttributes : 0;
}

// The path at which the file of `file` really is: where the links on the way
// end, with the letter case the directory keeps.
bool finalPath(const Handle& file, std::wstring& path) {
    path.resize(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.get(), path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0) return false;
        if (length < path.size()) {
            path.resize(length);
            return true;
        }
        path.resize(length);  // the size needed, with the terminating zero
    }
}

class WindowsFileSystem final : public FileSystem {
  public:
    explicit WindowsFileSystem(std::string directory) : directory_(wideText(directory)) {
        if (directory_.empty() || (directory_.back() != L'\\' && directory_.back() != L'/')) {
            directory_ += L'\\';
        }
    }

    Status list(std::string_view pattern, std::vector<std::string>& names) override;
    Status read(std::string_view name, std::string& contents) override;
    Status create(std::string_view name, std::unique_ptr<FileWriter>& writer) override;
    Status remove(std::string_view name) override;
    Status probe(std::string_view name) override;

  private:
    std::wstring pathOf(std::string_view name) const { return directory_ + wideText(name); }
    std::string directoryName() const { return utf8Text(directory_); }

    std::wstring directory_;       // with its separator at the end
    unsigned temporaryCount_ = 0;  // makes each temporary file name new
};

Status WindowsFileSystem::list(std::string_view pattern, std::vector<std::string>& names) {
    names.clear();
    // Every entry, matched here: the system's own patterns also match the
    // short 8.3 names, so that "*.dat" would list "A.DATA".
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((directory_ + L"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? Status{} : windowsFailure(error, directoryName());
    }
    Status status;
    do {
        const std::string name = utf8Text(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !isPlainFileName(name) ||
            !matchesPattern(pattern, name)) {
            continue;
        }
        names.push_back(name);
    } while (FindNextFileW(search, &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) {
        status = windowsFailure(error, directoryName());
    }
    FindClose(search);
    return status;
}

Status WindowsFileSystem::read(std::string_view name, std::string& contents) {
    contents.clear();
    if (!isPlainWindowsFileName(name)) return invalidName(name);
    const Handle file = openExisting(pathOf(name), GENERIC_READ);
    if (!file.valid()) return windowsFailure(GetLastError(), name);
    if ((attributesOf(file) & FILE_ATTRIBUTE_DIRECTORY) ||
        GetFileType(file.get()) != FILE_TYPE_DISK) {
        return failure(Condition::Other, name, "not a regular file");
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return windowsFailure(GetLastError(), name);
    if (static_cast<unsigned long long>(size.QuadPart) > maxReadSize)
        return failure(Condition::Other, name, tooLargeReason(size.QuadPart));
    // The whole file as it is now: one more byte than its size shows a file
    // that grew meanwhile, which is read to its end within the limit.
    contents.resize(maxReadSize + 1);
    std::size_t got = 0;
    while (got < contents.size()) {
        DWORD n = 0;
        if (!ReadFile(file.get(), contents.data() + got, static_cast<DWORD>(contents.size() - got),
                      &n, nullptr)) {
            const Status status = windowsFailure(GetLastError(), name);
            contents.clear();
            return status;
        }
        if (n == 0) break;
        got += n;
    }
    if (got > maxReadSize) {
        contents.clear();
        return failure(Condition::Other, name, tooLargeReason(got));
    }
    contents.resize(got);
    return {};
}

Status WindowsFileSystem::create(std::string_view name, std::unique_ptr<FileWriter>& writer) {
    if (!isPlainWindowsFileName(name)) return invalidName(name);
    std::wstring target = pathOf(name);
    const Handle existing = openExisting(target, FILE_READ_ATTRIBUTES);
    if (!existing.valid()) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) return windowsFailure(GetLastError(), name);
        return startReplacing(target, false, name, temporaryCount_, writer);
    }
    const DWORD attributes = attributesOf(existing);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failure(Condition::Other, name, "Is a directory");
    if (!finalPath(existing, target)) return windowsFailure(GetLastError(), name);
    // A file that may not be written (read-only, refused, held by another
    // program) is refused now rather than at the end. Windows refuses to open
    // a read-only file for writing; the attribute is looked at too, since
    // wine run by the superuser opens it.
    if (attributes & FILE_ATTRIBUTE_READONLY) return windowsFailure(ERROR_ACCESS_DENIED, name);
    if (!openExisting(target, GENERIC_WRITE).valid()) return windowsFailure(GetLastError(), name);
    return startReplacing(target, true, name, temporaryCount_, writer);
}

Status WindowsFileSystem::remove(std::string_view name) {
    if (!isPlainWindowsFileName(name)) return invalidName(name);
    if (!DeleteFileW(pathOf(name).c_str())) return windowsFailure(GetLastError(), name);
    return {};
}

Status WindowsFileSystem::probe(std::string_view name) {
    if (!isPlainWindowsFileName(name)) return invalidName(name);
    if (!openExisting(pathOf(name), GENERIC_READ).valid()) {
        return windowsFailure(GetLastError(), name);
    }
    return {};
}

}  // namespace

PathInDirectory splitPath(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        // "C:X.DAT" is X.DAT in the current directory of drive C.
        if (path.size() >= 2 && path[1] == ':') return {path.substr(0, 2), path.substr(2)};
        return {".", path};
    }
    std::string directory = path.substr(0, separator);
    // The root of the current drive or of a named one keeps its separator.
    if (directory.empty() || (directory.size() == 2 && directory[1] == ':'))
        directory = path.substr(0, separator + 1);
    return {directory, path.substr(separator + 1)};
}

std::unique_ptr<FileSystem> systemFileSystem(std::string directory) {
    return std::make_unique<WindowsFileSystem>(std::move(directory));
}

}  // namespace platform
