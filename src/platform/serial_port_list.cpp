#include "platform/serial_port_list.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/port_lock_file.h"
#include "platform/termios_serial.h"

namespace platform {
namespace {

// The device files that are serial ports, in the order they are listed: the
// UARTs of the machine, USB serial adapters, USB modems (CDC ACM).
constexpr std::string_view kinds[] = {"ttyS", "ttyUSB", "ttyACM"};

// Where the device file `name` stands in the list: its kind, then its number
// (ttyS2 before ttyS10). Nothing when it is not a serial port's.
std::optional<std::pair<size_t, unsigned long>> listingPlace(std::string_view name) {
    for (size_t kind = 0; kind < std::size(kinds); ++kind) {
        if (!name.starts_with(kinds[kind])) continue;
        const std::string_view number = name.substr(kinds[kind].size());
        if (number.empty() || number.size() > 9 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::pair{kind, std::strtoul(std::string(number).c_str(), nullptr, 10)};
    }
    return std::nullopt;
}

std::vector<std::string> directoryEntries(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// The device file each link of the system's stable names leads to, and the
// first such link by name: the name that stays when the adapter is plugged
// into another socket.
std::map<std::string, std::string> stableNames() {
    const std::string directory = "/dev/serial/by-id";
    std::vector<std::string> links = directoryEntries(directory);
    std::sort(links.begin(), links.end());
    std::map<std::string, std::string> names;
    for (const std::string& link : links) {
        const std::string path = directory + "/" + link;
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) continue;
        names.emplace(real, path);
        std::free(real);
    }
    return names;
}

}  // namespace

std::vector<ListedSerialPort> listSerialPorts() {
    std::vector<std::pair<std::pair<size_t, unsigned long>, std::string>> devices;
    for (const std::string& name : directoryEntries("/dev")) {
        const std::string device = "/dev/" + name;
        if (const auto place = listingPlace(name);
            place && serialDevicePresent(device, systemSysfsRoot))
            devices.emplace_back(*place, device);
    }
    std::sort(devices.begin(), devices.end());
    const std::map<std::string, std::string> stable = stableNames();
    std::vector<ListedSerialPort> ports;
    for (const auto& [place, device] : devices) {
        const auto link = stable.find(device);
        const pid_t holder = portLockHolder(systemLockDirectory, device);
        ports.push_back({.device = device,
                         .systemName = link != stable.end() ? link->second : "",
                         .inUse = holder > 0,
                         .holder = holder});
    }
    return ports;
}

}  // namespace platform
