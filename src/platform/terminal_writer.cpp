#include "platform/terminal_writer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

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

std::string csi(int count, char final) {
    return "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + final;
}

// Moves along one axis by `delta` cells: a line feed or a backspace where
// they are shorter than the sequence.
std::string verticalMove(int delta) {
    if (delta == 1) return "\n";
    if (delta > 1) return csi(delta, 'B');
    return delta < 0 ? csi(-delta, 'A') : "";
}

std::string horizontalMove(int delta) {
    if (delta > 0) return csi(delta, 'C');
    if (delta < 0)
        return -delta <= 4 ? std::string(static_cast<size_t>(-delta), '\b') : csi(-delta, 'D');
    return "";
}

// The shortest bytes that take the cursor from where `terminal` has it to
// (row, column): an absolute move, or one relative to the known row and
// column (a carriage return for the column when that is shorter).
std::string cursorMove(const TerminalState& terminal, int row, int column) {
    std::string best = "\x1b[" + std::to_string(row) +
                       (column == 1 ? std::string() : ';' + std::to_string(column)) + 'H';
    if (terminal.row == 0) return best;
    std::string across = '\r' + horizontalMove(column - 1);
    if (terminal.column != 0) {
        std::string relative = horizontalMove(column - terminal.column);
        if (relative.size() <= across.size()) across = relative;
    }
    std::string move = verticalMove(row - terminal.row) + across;
    return move.size() < best.size() ? move : best;
}

// The sequence that sets the colours of `attribute` where the terminal's
// differ, empty when they are already set.
std::string colourChange(TerminalState& terminal, uint8_t attribute, bool eightColours) {
    const int foreground = attribute & 15;
    const int background = eightColours ? attribute >> 4 & 7 : attribute >> 4;
    bool setForeground = terminal.foreground != foreground;
    bool setBackground = terminal.background != background;
    if (!setForeground && !setBackground) return "";
    std::string params;
    if (eightColours && setForeground &&
        (terminal.foreground < 0 || (terminal.foreground > 7) != (foreground > 7))) {
        // Only a reset ends bold, and a reset also ends the background.
        params = foreground > 7 ? "0;1;" : "0;";
        setBackground = true;
    }
    if (setForeground) {
        const int base = foreground > 7 && !eightColours ? 90 : 30;
        params += std::to_string(base + ansiColour(foreground & 7));
        if (setBackground) params += ';';
    }
    if (setBackground) {
        params += std::to_string((background > 7 ? 100 : 40) + ansiColour(background & 7));
    }
    terminal.foreground = foreground;
    terminal.background = background;
    return "\x1b[" + params + 'm';
}

// The sequence that shows `attribute` on a terminal without colours, where
// its state differs: bold for a bright foreground, reverse video for a
// background that is not black. The state's colours hold the two as 0 or 1.
std::string monochromeChange(TerminalState& terminal, uint8_t attribute) {
    const int bold = (attribute & 15) > 7 ? 1 : 0;
    const int reverse = attribute >> 4 != 0 ? 1 : 0;
    if (terminal.foreground == bold && terminal.background == reverse) return "";
    terminal.foreground = bold;
    terminal.background = reverse;
    return std::string("\x1b[0") + (bold ? ";1" : "") + (reverse ? ";7" : "") + 'm';
}

std::string attributeChange(TerminalState& terminal, uint8_t attribute,
                            const TerminalStyle& style) {
    return style.colours ? colourChange(terminal, attribute, style.eightColours)
                         : monochromeChange(terminal, attribute);
}

// Writes one cell where the cursor is; the cursor goes on to the next column,
// or is taken as unknown after the last one, where terminals differ.
void appendCell(std::string& out, const Cell& cell, const TerminalStyle& style,
                TerminalState& terminal) {
    out += attributeChange(terminal, cell.attribute, style);
    if (style.utf8) {
        appendUtf8(out, cp437ToUnicode(cell.character));
    } else {
        out += cp437ToAscii(cell.character);
    }
    terminal.column = terminal.column < screenColumns ? terminal.column + 1 : 0;
}

// How many cells from `column` on hold the blank that starts there, of
// one attribute; 0 when the cell there is no blank.
int blankRun(const ScreenImage& image, int row, int column) {
    const Cell first = image.at(row, column);
    if (first.character != ' ') return 0;
    int end = column;
    while (end <= screenColumns && image.at(row, end) == first) ++end;
    return end - column;
}

// The erase of a run of `count` blanks where the cursor is, which leaves the
// cursor there; empty where writing the blanks, or erasing them and moving
// over them, is no longer than erasing.
std::string blankErase(int count) {
    if (count == 0) return "";
    std::string erase = csi(count, 'X');
    return erase.size() + csi(count, 'C').size() < static_cast<size_t>(count) ? erase : "";
}

}  // namespace

std::string titleSequence(std::string_view text) {
    std::string bytes = "\x1b]2;";
    for (char c : text) bytes += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    return bytes + "\a";
}

std::string colourSequence(uint8_t attribute, bool eightColours) {
    TerminalState unknown;
    return colourChange(unknown, attribute, eightColours);
}

std::string screenUpdate(const ScreenImage* shown, const ScreenImage& wanted,
                         const TerminalStyle& style, TerminalState& terminal) {
    std::string out;
    const bool full = shown == nullptr;
    if (full) {
        out += "\x1b[0m\x1b[2J";  // also blanks what lies beyond 80x25
        terminal = TerminalState{};
    }
    auto changed = [&](int row, int column) {
        return full || shown->at(row, column) != wanted.at(row, column);
    };
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (!changed(row, column)) continue;
            if (terminal.row != row || terminal.column != column) {
                std::string move = cursorMove(terminal, row, column);
                // Unchanged cells up to this one are written again where that
                // is shorter than moving over them.
                const int gap = column - terminal.column;
                if (terminal.row == row && terminal.column != 0 && gap > 0 &&
                    static_cast<size_t>(gap) < move.size()) {
                    std::string over;
                    TerminalState after = terminal;
                    for (int c = terminal.column; c < column; ++c)
                        appendCell(over, wanted.at(row, c), style, after);
                    if (over.size() < move.size()) {
                        move = std::move(over);
                        terminal = after;
                    }
                }
                out += move;
                terminal.row = row;
                terminal.column = column;
            }
            const int blanks = style.eraseCharacters ? blankRun(wanted, row, column) : 0;
            if (const std::string erase = blankErase(blanks); !erase.empty()) {
                out += attributeChange(terminal, wanted.at(row, column).attribute, style);
                out += erase;
                column += blanks - 1;
                continue;
            }
            appendCell(out, wanted.at(row, column), style, terminal);
        }
    }
    const bool wasVisible = !full && shown->cursorVisible;
    if (wanted.cursorVisible) {
        const int row = std::clamp(wanted.cursorRow, 1, screenRows);
        const int column = std::clamp(wanted.cursorColumn, 1, screenColumns);
        if (terminal.row != row || terminal.column != column) {
            out += cursorMove(terminal, row, column);
            terminal.row = row;
            terminal.column = column;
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
