/*
 * Works on the text of Windows port names alone, without asking the system whether a port exists.
 * A path is made by stripping the device namespace prefix and then adding it, so a name given
 * either way carries it once. Comparing and sorting fold only ASCII letters.
 */
#include "platform/windows/com_port_name.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view deviceNamespace = "\\\\.\\";

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A name split where its number at the end starts: COM and 10 for COM10.
std::pair<std::string, unsigned long> lettersAndNumber(const std::string& name) {
    // For a name of digits alone find_last_not_of gives npos, and adding 1 wraps it to 0, so the
    // letters are empty.
    const std::size_t digits = name.find_last_not_of("0123456789") + 1;
    std::string letters = name.substr(0, digits);
    std::transform(letters.begin(), letters.end(), letters.begin(), lowerAscii);
    // Nine digits at most, so the value fits the 32-bit unsigned long of Windows.
    const std::string number = name.substr(digits, 9);
    return {letters, number.empty() ? 0 : std::strtoul(number.c_str(), nullptr, 10)};
}

}  // namespace

std::string comPortName(const std::string& device) {
    return device.starts_with(deviceNamespace) ? device.substr(deviceNamespace.size()) : device;
}

std::string comPortPath(const std::string& device) {
    return std::string(deviceNamespace) + comPortName(device);
}

bool sameComPort(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool comPortBefore(const std::string& a, const std::string& b) {
    return lettersAndNumber(a) < lettersAndNumber(b);
}

std::string portDescription(const std::string& friendlyName, const std::string& port) {
    const std::string suffix = " (" + port + ")";
    // A name that is nothing but the suffix is returned whole rather than as an empty description.
    if (friendlyName.size() > suffix.size() && friendlyName.ends_with(suffix))
        return friendlyName.substr(0, friendlyName.size() - suffix.size());
    return friendlyName;
}

}  // namespace platform
