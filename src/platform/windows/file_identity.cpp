/*
 * Gives files and serial ports an identity, so that two names or handles can be told to mean the
 * same thing. A path that names a COM port is identified by its number alone, without opening it;
 * other paths and handles are identified by volume serial number and file index. Handles to pipes
 * and consoles, and paths that cannot be opened, have no identity.
 */
#include "platform/file_identity.h"

#include <io.h>

#include <cstdio>
#include <cwctype>

#include "platform/windows/windows_status.h"

namespace platform {
namespace {

// The kind of a serial port's name: devices have no file index to compare.
constexpr unsigned serialDevice = 1;

// The number n of "COMn" or "\\.\COMn", letter case aside; 0 for any other
// name.
uint64_t comPortNumber(std::wstring name) {
    if (name.starts_with(L"\\\\.\\")) name.erase(0, 4);
    if (name.size() < 4 || std::towupper(name[0]) != L'C' || std::towupper(name[1]) != L'O' ||
        std::towupper(name[2]) != L'M')
        return 0;
    uint64_t number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        // The bound is tested before each multiplication, so the number stays at 10009 or less and
        // cannot overflow: COM12 goes 0, 1, 12.
        if (name[i] < L'0' || name[i] > L'9' || number > 1000) return 0;
        number = number * 10 + static_cast<uint64_t>(name[i] - L'0');
    }
    return number;
}

std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return std::nullopt;
    const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return FileIdentity{info.dwVolumeSerialNumber, index, 0, 0};
}

}  // namespace

std::optional<FileIdentity> identityAt(const std::string& path) {
    const std::wstring wide = wideText(path);
    if (const uint64_t port = comPortNumber(wide)) return FileIdentity{0, 0, serialDevice, port};
    // Opened for its attributes only, which any file and directory allows.
    HANDLE handle =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<FileIdentity> identity = identityOfHandle(handle);
    // Closed here because it was opened here; identityOfHandle leaves its handle open, as the
    // other callers pass handles that stay in use.
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> identityOf(int fd) {
    return identityOfHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
}

std::optional<FileIdentity> standardInputIdentity() {
    return identityOfHandle(GetStdHandle(STD_INPUT_HANDLE));
}

std::optional<FileIdentity> standardOutputIdentity() {
    return identityOfHandle(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool sameFileOrDevice(const FileIdentity& a, const FileIdentity& b) {
    // Ports come first: each has device and inode 0, so by those fields COM1 and COM2 would be the
    // same file.
    if (a.type == serialDevice || b.type == serialDevice)
        return a.type == b.type && a.deviceNumber == b.deviceNumber;
    return a.device == b.device && a.inode == b.inode;
}

}  // namespace platform
