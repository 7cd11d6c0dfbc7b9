/*
 * Reads the registry's list of serial ports by walking its values by index until the system
 * reports no more. Each value's name is the device and its data the port name.
 */
#include "platform/windows/serial_comm.h"

#include <windows.h>

#include "platform/windows/windows_status.h"

namespace platform {

std::vector<SerialCommEntry> serialCommEntries() {
    std::vector<SerialCommEntry> entries;
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return entries;
    // Value names and port names are short; a longer one is no port's.
    wchar_t name[256];
    wchar_t port[256];
    for (DWORD index = 0;; ++index) {
        // Both lengths are set anew each round, since the call overwrites them with what it
        // stored.
        DWORD nameLength = static_cast<DWORD>(std::size(name));
        DWORD portBytes = sizeof port - sizeof(wchar_t);  // room for the end we add
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                             reinterpret_cast<BYTE*>(port), &portBytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        // Registry text may lack its final zero. The index is at most 510 / 2 = 255, the last
        // element.
        port[portBytes / sizeof(wchar_t)] = L'\0';
        entries.push_back({utf8Text(std::wstring_view(name, nameLength)), utf8Text(port)});
    }
    RegCloseKey(key);
    return entries;
}

}  // namespace platform
