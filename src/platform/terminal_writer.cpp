#include "platform/terminal_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

// Unchanged cells between two changed ones that are written again rather than
// moved over: a cursor move costs about as much as this many cells.
constexpr int bridgedCells = 4;

// The PC numbers its colours blue, green, red; ANSI red, green, blue.
int ansiColour(int colour) {
    return (colour & 1) << 2 | (colour & 2) | (colour & 4) >> 2;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

void moveTo(std::string& out, int row, int column) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

std::string colourSequence(uint8_t attribute, bool eightColours) {
    int foreground = attribute & 15;
    int background = attribute >> 4;
    std::string out = "\x1b[";
    if (eightColours) {
        out += foreground > 7 ? "0;1;" : "0;";
        out += std::to_string(30 + ansiColour(foreground & 7)) + ';' +
               std::to_string(40 + ansiColour(background & 7));
    } else {
        out += std::to_string((foreground > 7 ? 90 : 30) + ansiColour(foreground & 7)) + ';' +
               std::to_string((background > 7 ? 100 : 40) + ansiColour(background & 7));
    }
    return out + 'm';
}

std::string screenUpdate(const ScreenImage* shown, const ScreenImage& wanted,
                         const TerminalStyle& style) {
    std::string out;
    bool full = shown == nullptr;
    if (full) out += "\x1b[0m\x1b[2J";  // also blanks what lies beyond 80x25
    auto changed = [&](int row, int column) {
        return full || shown->at(row, column) != wanted.at(row, column);
    };
    int colours = -1;  // the attribute the terminal writes with, -1 unknown
    bool wrote = false;
    for (int row = 1; row <= screenRows; ++row) {
        int column = 1;
        while (column <= screenColumns) {
            if (!changed(row, column)) {
                ++column;
                continue;
            }
            int last = column;
            for (int next = column + 1; next <= screenColumns && next - last <= bridgedCells;
                 ++next) {
                if (changed(row, next)) last = next;
            }
            moveTo(out, row, column);
            for (; column <= last; ++column) {
                const Cell& cell = wanted.at(row, column);
                if (cell.attribute != colours) {
                    colours = cell.attribute;
                    out += colourSequence(cell.attribute, style.eightColours);
                }
                if (style.utf8) {
                    appendUtf8(out, cp437ToUnicode(cell.character));
                } else {
                    out += cp437ToAscii(cell.character);
                }
            }
            wrote = true;
        }
    }
    bool wasVisible = !full && shown->cursorVisible;
    if (wanted.cursorVisible) {
        bool moved = full || shown->cursorRow != wanted.cursorRow ||
                     shown->cursorColumn != wanted.cursorColumn;
        if (wrote || moved || !wasVisible) {
            moveTo(out, std::clamp(wanted.cursorRow, 1, screenRows),
                   std::clamp(wanted.cursorColumn, 1, screenColumns));
        }
        if (!wasVisible) {
            if (style.cursorShape) out += "\x1b[4 q";  // steady underline
            out += "\x1b[?25h";
        }
    } else if (full || wasVisible) {
        out += "\x1b[?25l";
    }
    return out;
}

}  // namespace platform
