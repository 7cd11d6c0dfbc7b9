#include "platform/serial_port_list.h"

#include <windows.h>
// After windows.h, which they need.
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>

#include "platform/windows/com_port_name.h"
#include "platform/windows/serial_comm.h"
#include "platform/windows/windows_serial.h"
#include "platform/windows/windows_status.h"

namespace platform {
namespace {

ListedSerialPort listedPort(const std::string& port, const std::string& systemName) {
    ListedSerialPort listed;
    listed.device = port;
    listed.systemName = systemName;
    return listed;
}

// A text property of a device; empty when it has none.
std::string deviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t text[512] = {};
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<BYTE*>(text),
                                           sizeof text - sizeof(wchar_t), nullptr) ||
        type != REG_SZ)
        return "";
    return utf8Text(text);
}

// The port name (COM3) that the device's driver took; empty for none.
std::string portNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key =
        SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
    if (key == INVALID_HANDLE_VALUE) return "";
    wchar_t name[64] = {};
    DWORD bytes = sizeof name - sizeof(wchar_t);
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(name), &bytes);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? utf8Text(name) : "";
}

// The serial ports that plug and play knows, with their devices'
// descriptions ("USB Serial Port"). The class holds the printer ports
// (LPT1) too, which are left out.
std::vector<ListedSerialPort> plugAndPlayPorts() {
    std::vector<ListedSerialPort> ports;
    const HDEVINFO devices =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) return ports;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const std::string port = portNameOf(devices, device);
        if (!sameComPort(port.substr(0, 3), "COM")) continue;
        std::string description =
            portDescription(deviceProperty(devices, device, SPDRP_FRIENDLYNAME), port);
        if (description.empty()) description = deviceProperty(devices, device, SPDRP_DEVICEDESC);
        ports.push_back(listedPort(port, description));
    }
    SetupDiDestroyDeviceInfoList(devices);
    return ports;
}

// Windows tells whether another program holds a port only by refusing to
// open it: the port is opened and closed at once.
bool heldByAnotherProgram(const std::string& port) {
    const HANDLE handle = openComPort(port);
    if (handle == INVALID_HANDLE_VALUE) return comPortInUse(GetLastError());
    CloseHandle(handle);
    return false;
}

}  // namespace

std::vector<ListedSerialPort> listSerialPorts() {
    std::vector<ListedSerialPort> ports = plugAndPlayPorts();
    // The ports of drivers that plug and play does not describe, by their
    // devices' names (\Device\Serial0).
    for (const SerialCommEntry& entry : serialCommEntries()) {
        const bool listed = std::any_of(ports.begin(), ports.end(), [&](const ListedSerialPort& p) {
            return sameComPort(p.device, entry.port);
        });
        if (!listed) ports.push_back(listedPort(entry.port, entry.device));
    }
    std::sort(ports.begin(), ports.end(), [](const ListedSerialPort& a, const ListedSerialPort& b) {
        return comPortBefore(a.device, b.device);
    });
    for (ListedSerialPort& port : ports) port.inUse = heldByAnotherProgram(port.device);
    return ports;
}

}  // namespace platform
