/*
 * Turns Windows error codes into status values and converts text between UTF-8 and the API's wide
 * strings. Both forms of windowsFailure take the condition from conditionOfWindowsError and the
 * wording from systemText, which fetches the system's message as wide text and passes it through
 * utf8Text.
 */
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

// The system's own words for the error, without the full stop and line end
// it puts after them.
std::string systemText(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address
    // through the cast pointer, so it must be released with LocalFree. No arguments are passed,
    // hence inserts such as %1 are left as they stand.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' ||
                             wide.back() == L'.'))
        wide.pop_back();
    // Reached when the system has no message for the code or trimming left nothing, so a reason is
    // never empty: code 12345 without a message gives "Windows error 12345".
    if (wide.empty()) return "Windows error " + std::to_string(error);
    return utf8Text(wide);
}

}  // namespace

Condition conditionOfWindowsError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return Condition::NotFound;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return Condition::DiskFull;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        // Sharing and lock violations are classed as denied access here; opening a serial port
        // tests comPortInUse first, so there they become a port in use instead.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return Condition::AccessDenied;
        case ERROR_NOT_READY:
        case ERROR_CRC:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_SEM_TIMEOUT:
            return Condition::NotReady;
        default:
            return Condition::Other;
    }
}

Status windowsFailure(DWORD error, std::string_view subject) {
    return failure(conditionOfWindowsError(error), subject, systemText(error));
}

Status windowsFailure(DWORD error, std::string_view subject, std::string_view what) {
    std::string reason{what};
    reason += ": ";
    reason += systemText(error);
    return failure(conditionOfWindowsError(error), subject, reason);
}

std::wstring wideText(std::string_view utf8) {
    // MultiByteToWideChar fails on a length of zero, so empty text returns early. Otherwise the
    // first call measures and the second fills; the explicit length means no terminator is needed
    // or counted.
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8Text(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

}  // namespace platform
