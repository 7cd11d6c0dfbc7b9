/*
 * Replaces a file by writing a temporary one beside it and moving that over the target on commit.
 * startReplacing creates the temporary file, marks it for deletion and hands it to a
 * ReplacingWriter, which owns the handle from then on. Writes go straight to that handle; commit
 * flushes, clears the mark, closes and moves, in that order. A failure, an abort or destruction
 * before commit closes the handle with the mark still set, and the target is not touched.
 */
#include "platform/windows/replacing_writer.h"

#include <windows.h>

#include <algorithm>

#include "platform/temporary_files.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

// Whether the system deletes the file of `handle` when the handle closes.
bool setDeletedOnClose(HANDLE handle, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted;
    return SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// Puts the complete file `temporary` in place of `target`. A file that is
// replaced keeps its attributes and security; should the replacement fail
// after the older file has gone, the new one is moved in anyway.
bool moveIntoPlace(const std::wstring& temporary, const std::wstring& target, bool existing) {
    constexpr DWORD moveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    // ReplaceFileW needs a file to replace, so a new target gets a plain move.
    if (!existing) return MoveFileExW(temporary.c_str(), target.c_str(), moveFlags) != 0;
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        return true;
    }
    // The caller reads GetLastError when this returns false, so no other system call may come
    // after the one that failed.
    return GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
           MoveFileExW(temporary.c_str(), target.c_str(), moveFlags);
}

class ReplacingWriter final : public FileWriter {
  public:
    ReplacingWriter(HANDLE file, std::wstring temporary, std::wstring target, bool existing,
                    std::string name)
        : file_(file),
          temporary_(std::move(temporary)),
          target_(std::move(target)),
          existing_(existing),
          name_(std::move(name)) {}
    ~ReplacingWriter() override { abort(); }

    Status write(std::string_view data) override {
        if (file_ == INVALID_HANDLE_VALUE) return closed_;
        while (!data.empty()) {
            DWORD written = 0;
            // WriteFile takes a 32-bit count, so a larger size has to be split: 2.5 MiB goes out
            // as 1 MiB, 1 MiB and 0.5 MiB.
            const DWORD size = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 20));
            if (!WriteFile(file_, data.data(), size, &written, nullptr)) {
                return fail(windowsFailure(GetLastError(), name_));
            }
            data.remove_prefix(written);
        }
        return {};
    }

    Status commit() override {
        if (file_ == INVALID_HANDLE_VALUE) return closed_;
        // The data are flushed before the mark is cleared, so if either step fails the file is
        // still marked and fail, by closing it, deletes it.
        if (!FlushFileBuffers(file_) || !setDeletedOnClose(file_, false)) {
            return fail(windowsFailure(GetLastError(), name_));
        }
        // From here the file stays when its handle closes.
        const HANDLE file = file_;
        // Cleared before the close, so that a later abort or the destructor does not close the
        // handle a second time.
        file_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file) || !moveIntoPlace(temporary_, target_, existing_)) {
            // The error is taken before DeleteFileW, which could overwrite it. The file must be
            // deleted by name now that its mark is gone.
            const Status status = windowsFailure(GetLastError(), name_);
            DeleteFileW(temporary_.c_str());
            closed_ = status;
            return status;
        }
        closed_ = failure(Condition::Other, name_, "already written");
        return {};
    }

    void abort() override {
        // Does nothing after a commit or an earlier failure, so the status kept from then
        // survives.
        if (file_ == INVALID_HANDLE_VALUE) return;
        CloseHandle(file_);  // the system deletes the file
        file_ = INVALID_HANDLE_VALUE;
        closed_ = failure(Condition::Other, name_, "writing abandoned");
    }

  private:
    Status fail(Status status) {
        abort();
        // Set after abort, which leaves its own "writing abandoned" there; later calls then report
        // the real cause.
        closed_ = status;
        return status;
    }

    HANDLE file_;
    std::wstring temporary_;
    std::wstring target_;
    bool existing_;
    std::string name_;
    Status closed_;  // what write and commit report once the file is closed
};

std::wstring directoryOf(const std::wstring& path) {
    // Either separator counts: C:\data/a.txt gives C:\data.
    return path.substr(0, path.find_last_of(L"\\/"));
}

}  // namespace

Status startReplacing(const std::wstring& target, bool existing, std::string_view name,
                      unsigned& count, std::unique_ptr<FileWriter>& writer) {
    const std::wstring directory = directoryOf(target);
    removeStaleTemporaryFiles(utf8Text(directory));
    const pid_t self = static_cast<pid_t>(GetCurrentProcessId());
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        // The caller's count goes up on every attempt, so a name already taken is not tried again,
        // here or in the next call.
        temporary = directory + L"\\" + wideText(temporaryFileName(self, count++));
        // DELETE access, to mark it for deletion; nobody else may open it.
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another attempt; any other error would meet the next name
        // too.
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            return windowsFailure(GetLastError(), name);
        }
    }
    if (file == INVALID_HANDLE_VALUE) return windowsFailure(ERROR_FILE_EXISTS, name);
    if (!setDeletedOnClose(file, true)) {
        const Status status = windowsFailure(GetLastError(), name);
        CloseHandle(file);
        DeleteFileW(temporary.c_str());
        return status;
    }
    writer =
        std::make_unique<ReplacingWriter>(file, temporary, target, existing, std::string{name});
    return {};
}

}  // namespace platform
