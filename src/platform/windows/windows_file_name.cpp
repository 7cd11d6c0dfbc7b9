#include "platform/windows/windows_file_name.h"

#include <array>

#include "platform/file_system.h"

namespace platform {
namespace {

bool isDeviceName(std::string_view name) {
    // The device is named by the part before the first dot; letter case and
    // blanks before the dot do not count.
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    static constexpr std::array<std::string_view, 4> plain = {"con", "prn", "aux", "nul"};
    for (std::string_view device : plain) {
        if (matchesPattern(device, base)) return true;
    }
    if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
    return matchesPattern("com", base.substr(0, 3)) || matchesPattern("lpt", base.substr(0, 3));
}

}  // namespace

bool isPlainWindowsFileName(std::string_view name) {
    return isPlainFileName(name) && name.find_first_of("\\:") == std::string_view::npos &&
           name.back() != '.' && name.back() != ' ' && !isDeviceName(name);
}

}  // namespace platform
