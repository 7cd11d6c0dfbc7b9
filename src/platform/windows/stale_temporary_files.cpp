// The removal of stale temporary files on Windows. A temporary file goes with
// its handle when its process ends (see replacing_writer.h); what stays is
// what a process left in the instant between completing the file and moving
// it over its target, or what a power cut left.
#include <windows.h>

#include "platform/temporary_files.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

bool processEnded(pid_t pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // No such process; any other refusal means one is there.
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Whether the file was last written at least staleTemporaryFileAge ago.
bool oldEnough(const WIN32_FIND_DATAW& found) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    const uint64_t age = ticks(now) - ticks(found.ftLastWriteTime);  // in units of 100 ns
    return ticks(now) >= ticks(found.ftLastWriteTime) &&
           age / 10000000 >= static_cast<uint64_t>(staleTemporaryFileAge.count());
}

}  // namespace

void removeStaleTemporaryFiles(const std::string& directory) {
    const std::wstring folder = wideText(directory) + L"\\";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L".zorvin-*.tmp").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    const pid_t self = static_cast<pid_t>(GetCurrentProcessId());
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const pid_t maker = temporaryFileMaker(utf8Text(found.cFileName));
        if (maker == 0 || maker == self || !processEnded(maker) || !oldEnough(found)) continue;
        DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace platform
