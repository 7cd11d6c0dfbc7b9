#include "cli/port_list_text.h"

#include <algorithm>
#include <array>

#include "cli/quoted_name.h"
#include "platform/port_in_use.h"

namespace cli {
namespace {

using Row = std::array<std::string, 3>;

// The columns `text` takes on a terminal: one for each character of its
// UTF-8, whatever its length in bytes.
std::size_t columnsOf(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

Row rowOf(const platform::ListedSerialPort& port) {
    return {quotedName(port.device), quotedName(port.systemName),
            port.inUse ? "in use by " + platform::portHolder(port.holder) : ""};
}

}  // namespace

std::string portListText(const std::vector<platform::ListedSerialPort>& ports) {
    std::vector<Row> rows;
    std::array<std::size_t, 3> widths{};
    for (const platform::ListedSerialPort& port : ports) {
        rows.push_back(rowOf(port));
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], columnsOf(rows.back()[c]));
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths[c] == 0) continue;  // a column that no port fills
            line += row[c] + std::string(widths[c] - columnsOf(row[c]) + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

}  // namespace cli
