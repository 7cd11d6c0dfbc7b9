#include "platform/append_log.h"

#include <fcntl.h>
#include <io.h>

#include "platform/windows/windows_status.h"

namespace platform {
namespace {

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Writes at the end of the file, whoever else writes to it: an offset of all
// ones is the end of the file, as a handle opened for appending only writes.
bool writeAtEnd(HANDLE file, const char* data, DWORD size, DWORD& written) {
    OVERLAPPED at{};
    at.Offset = 0xFFFFFFFF;
    at.OffsetHigh = 0xFFFFFFFF;
    return WriteFile(file, data, size, &written, &at) != 0;
}

}  // namespace

Status AppendLog::open(const std::string& path, std::unique_ptr<AppendLog>& log) {
    // Write access (not append only) so that a line cut short can be cut off
    // again. Other programs may read the file meanwhile.
    HANDLE file = CreateFileW(wideText(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return windowsFailure(GetLastError(), path, "Cannot write " + path);
    const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return failure(Condition::Other, path, "Cannot write " + path);
    }
    log.reset(new AppendLog(fd, path, created));
    return {};
}

AppendLog::~AppendLog() {
    if (fd_ >= 0) _close(fd_);
}

void AppendLog::discard() {
    if (fd_ < 0) return;
    const std::optional<FileIdentity> made = identity();
    _close(fd_);
    fd_ = -1;
    // Only while the name still leads to the file this log made.
    const std::optional<FileIdentity> there = identityAt(path_);
    if (created_ && made && there && sameFileOrDevice(*made, *there))
        DeleteFileW(wideText(path_).c_str());
}

Status AppendLog::append(std::string_view line) {
    if (fd_ < 0) return windowsFailure(ERROR_INVALID_HANDLE, path_);
    HANDLE file = handleOf(fd_);
    DWORD written = 0;
    if (writeAtEnd(file, line.data(), static_cast<DWORD>(line.size()), written) &&
        written == line.size())
        return {};
    const DWORD error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_DISK_FULL;
    DWORD rest = 0;
    if (written > 0 &&
        writeAtEnd(file, line.data() + written, static_cast<DWORD>(line.size() - written), rest) &&
        written + rest == line.size())
        return {};
    if (written + rest > 0) {
        // Cut the part of the line off again, where nothing came after it.
        LARGE_INTEGER size;
        if (GetFileSizeEx(file, &size)) {
            LARGE_INTEGER end;
            end.QuadPart = size.QuadPart - static_cast<LONGLONG>(written + rest);
            if (SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) SetEndOfFile(file);
        }
    }
    return windowsFailure(error, path_);
}

}  // namespace platform
