#pragma once
// Serial ports on Windows: a COM port's handle, opened for this program alone.

#include <windows.h>

#include <string>

namespace platform {

// Opens the port `device` (COM3, \\.\COM10) for synchronous reads and
// writes, shared with no other program. INVALID_HANDLE_VALUE, with the
// reason in GetLastError(), when it cannot.
HANDLE openComPort(const std::string& device);

// Whether openComPort failed with `error` because another program has the
// port open: access denied from the serial drivers of Windows, a sharing
// violation from some others. Under wine, whose ports are Unix devices, a
// lock violation when a Unix program holds the device exclusively (wine
// itself keeps no port from a second open).
bool comPortInUse(DWORD error);

}  // namespace platform
