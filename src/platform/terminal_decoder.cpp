#include "platform/terminal_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"
#include "platform/pc_scan_codes.h"

namespace platform {
namespace {

using namespace scan;
using Events = std::vector<InputEvent>;
using Fields = std::vector<std::vector<int>>;

constexpr char esc = '\x1b';

// Key codes of the kitty keyboard protocol beyond Unicode.
constexpr int kittyLeftAlt = 57443;
constexpr int kittyRightAlt = 57449;
constexpr int kittyFirstModifier = 57441;  // left shift
constexpr int kittyLastModifier = 57454;   // ISO level 5 shift
constexpr int kittyKeypad0 = 57399;
constexpr int kittyKeypadLeft = 57417;
constexpr int kittyKeypadDelete = 57426;
constexpr int kittyRelease = 3;

// Sequences longer than this without an end are garbage.
constexpr size_t longestSequence = 64;

// The string sequences terminals send (in answer to a query, or on their
// own): ESC and the introducer, the string, then ST (ESC \) or BEL. A string
// longer than this without its end has ended.
constexpr std::string_view stringIntroducers = "]P_^X";  // OSC, DCS, APC, PM, SOS
constexpr size_t longestString = 4096;
constexpr char bel = '\a';
constexpr char can = '\x18';  // CAN and SUB cancel a string
constexpr char sub = '\x1a';

// A character typed as text: printable code page 437 characters only.
void typed(char32_t character, Events& events) {
    int code = unicodeToCp437(character);
    if (code >= 0) events.push_back(characterEvent(static_cast<char>(code)));
}

// A byte typed on its own (not in a sequence).
void typedByte(unsigned char byte, Events& events) {
    if (byte == 0x7f || byte == 0x08) {
        events.push_back(
            characterEvent('\b'));  // Backspace, whichever byte the terminal sends for it
    } else if (byte != 0) {
        events.push_back(characterEvent(static_cast<char>(byte)));
    }
}

// Parameters "1;2:3;;4" as fields of sub-fields; an empty one is -1.
Fields parseFields(std::string_view text) {
    Fields fields(1, std::vector<int>(1, -1));
    for (char c : text) {
        if (c == ';') {
            fields.emplace_back(1, -1);
        } else if (c == ':') {
            fields.back().push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& value = fields.back().back();
            value = std::min(std::max(value, 0) * 10 + (c - '0'), 1 << 24);
        }
    }
    return fields;
}

int field(const Fields& fields, size_t index, size_t sub, int fallback) {
    if (index >= fields.size() || sub >= fields[index].size() || fields[index][sub] < 0) {
        return fallback;
    }
    return fields[index][sub];
}

// The modifier bits of field 1 (shift 1, alt 2, ctrl 4) and the event type
// (1 press, 2 repeat, 3 release).
int modifiers(const Fields& fields) {
    return std::max(field(fields, 1, 0, 1) - 1, 0);
}
int eventType(const Fields& fields) {
    return field(fields, 1, 1, 1);
}

}  // namespace

void TerminalDecoder::feed(std::string_view bytes, Events& events) {
    held_.append(bytes);
    size_t at = 0;
    while (at < held_.size()) {
        size_t used = decodeOne(std::string_view(held_).substr(at), events);
        if (used == 0) break;
        at += used;
    }
    held_.erase(0, at);
}

void TerminalDecoder::expire(Events& events) {
    if (pasting_) {
        pasting_ = false;  // its end marker never came
    } else if (inString_) {
        inString_ = false;  // its end never came; an unfinished ST held is dropped
    } else if (held_.size() >= 2 && held_[0] == esc &&
               stringIntroducers.find(held_[1]) != std::string_view::npos) {
        // An introducer alone (then at most an Esc) is the keys it was before.
        introducerKeys(held_[1], events);
        if (held_.size() > 2) events.push_back(characterEvent(esc));
    } else if (held_ == "\x1b") {
        events.push_back(characterEvent(esc));
    } else if (held_ == "\x1bO") {
        altKey(altScanCode('O'), events);
    } else if (held_ == "\x1b[") {
        events.push_back(characterEvent(esc));
        events.push_back(characterEvent('['));
    }
    held_.clear();
}

void TerminalDecoder::setConsoleAlt(bool held, Events& events) {
    setAlt(4, held, events);
}

size_t TerminalDecoder::decodeOne(std::string_view s, Events& events) {
    if (pasting_) return decodePasted(s, events);
    if (inString_) return decodeString(s, events);
    auto byte = static_cast<unsigned char>(s[0]);
    if (byte == esc) return decodeEscape(s, events);
    if (byte < 0x80) {
        typedByte(byte, events);
        return 1;
    }
    return decodeUtf8(s, events);
}

size_t TerminalDecoder::decodeEscape(std::string_view s, Events& events) {
    if (s.size() < 2) return 0;
    char next = s[1];
    if (next == '[') return decodeCsi(s, events);
    if (next == 'O') return decodeSs3(s, events);
    if (stringIntroducers.find(next) != std::string_view::npos) return decodeStringStart(s, events);
    if (int scanCode = altScanCode(next)) {
        altKey(scanCode, events);
        return 2;
    }
    // Esc on its own (also Esc Esc): what follows is decoded afresh.
    events.push_back(characterEvent(esc));
    return 1;
}

// ESC and a string's introducer. Alone they are keys as well (Alt+Shift+P,
// Alt+Shift+X, Esc and a character): the bytes after tell. Anything but an
// Esc or a cancel makes a string; the introducer with ST or BEL at once is
// an empty one.
size_t TerminalDecoder::decodeStringStart(std::string_view s, Events& events) {
    if (s.size() < 3) return 0;
    const char next = s[2];
    if (next == bel) return 3;
    if (next == esc) {
        if (s.size() < 4) return 0;
        if (s[3] == '\\') return 4;
    }
    if (next == esc || next == can || next == sub) {
        introducerKeys(s[1], events);
        return 2;  // what follows is decoded afresh
    }
    inString_ = true;
    stringLength_ = 0;
    return 2;
}

// A byte inside a string: dropped up to the string's end. An Esc that does
// not start ST, a cancel, or the length limit ends the string too, and the
// bytes after it are keys again.
size_t TerminalDecoder::decodeString(std::string_view s, Events& events) {
    const char byte = s[0];
    if (byte == bel) {
        inString_ = false;
        return 1;
    }
    if (byte == esc) {
        if (s.size() < 2) return 0;  // perhaps ST, not complete yet
        inString_ = false;
        if (s[1] == '\\') return 2;
        return decodeOne(s, events);
    }
    if (byte == can || byte == sub) {
        inString_ = false;
        return decodeOne(s, events);
    }
    if (++stringLength_ >= longestString) inString_ = false;
    return 1;
}

// The keys of ESC and an introducer that began no string.
void TerminalDecoder::introducerKeys(char introducer, Events& events) {
    if (int scanCode = altScanCode(introducer)) return altKey(scanCode, events);
    events.push_back(characterEvent(esc));
    typedByte(static_cast<unsigned char>(introducer), events);
}

size_t TerminalDecoder::decodeSs3(std::string_view s, Events& events) {
    size_t at = 2;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;  // old form of modifiers
    if (at == s.size()) return 0;
    char final = s[at];
    if (final < 0x40 || final > 0x7e) {
        altKey(altScanCode('O'), events);  // Alt+Shift+O, then something else
        return 2;
    }
    const char* finals = "ABCDHFPQRS";
    const int codes[] = {up, down, right, left, home, end, f1, f1 + 1, f1 + 2, f1 + 3};
    if (const char* found = std::strchr(finals, final)) {
        events.push_back(extendedKeyEvent(codes[found - finals]));
    } else if (final == 'M') {
        events.push_back(characterEvent('\r'));  // keypad Enter
    }
    return at + 1;
}

size_t TerminalDecoder::decodeCsi(std::string_view s, Events& events) {
    if (s.size() < 3) return 0;
    if (s[2] == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
        if (s.size() < 4) return 0;
        if (s[3] >= 'A' && s[3] <= 'E') events.push_back(extendedKeyEvent(f1 + s[3] - 'A'));
        return 4;
    }
    if (s[2] == 'M') {  // X10 mouse: ESC [ M, then button, column and row, each plus 32
        if (s.size() < 6) return 0;
        int button = static_cast<unsigned char>(s[3]) - 32;
        int column = static_cast<unsigned char>(s[4]) - 32;
        int row = static_cast<unsigned char>(s[5]) - 32;
        mouse(button, (button & 3) == 3 && !(button & 32), column, row, events);
        return 6;
    }
    size_t at = 2;
    while (at < s.size() && s[at] >= 0x30 && s[at] <= 0x3f) ++at;  // parameters
    while (at < s.size() && s[at] >= 0x20 && s[at] <= 0x2f) ++at;  // intermediates
    if (at == s.size()) return s.size() > longestSequence ? s.size() : 0;
    char final = s[at];
    if (final < 0x40 || final > 0x7e) return at;  // broken off: drop what came so far
    controlSequence(s.substr(2, at - 2), final, events);
    return at + 1;
}

void TerminalDecoder::controlSequence(std::string_view parameters, char final, Events& events) {
    char prefix = 0;
    if (!parameters.empty() && std::strchr("<=>?", parameters[0])) {
        prefix = parameters[0];
        parameters.remove_prefix(1);
    }
    Fields fields = parseFields(parameters);
    if (prefix == '<' && (final == 'M' || final == 'm')) {
        mouse(field(fields, 0, 0, 0), final == 'm', field(fields, 1, 0, 1), field(fields, 2, 0, 1),
              events);
        return;
    }
    if (prefix == '?' && final == 'u') {
        kittyKeyboard_ = true;  // the answer to the query of the keyboard protocol's flags
        return;
    }
    if (prefix == '>' && final == 'c') {
        tmuxAnswered_ = field(fields, 0, 0, 0) == 84;  // the secondary device attributes
        return;
    }
    if (prefix != 0) return;  // other answers of the terminal
    if (final == 'u') return keyCode(fields, events);
    if (final == '~') return tildeKey(fields, events);
    if (eventType(fields) == kittyRelease) return;
    const char* finals = "ABCDHFPQRSZ";
    const int codes[] = {up, down, right, left, home, end, f1, f1 + 1, f1 + 2, f1 + 3, shiftTab};
    if (const char* found = std::strchr(finals, final)) {
        events.push_back(extendedKeyEvent(codes[found - finals]));
    }
}

void TerminalDecoder::tildeKey(const Fields& fields, Events& events) {
    int number = field(fields, 0, 0, 0);
    if (number == 200) {
        pasting_ = true;
        pastedKeys_ = 0;
        return;
    }
    if (number == 27) {  // xterm's other keys: CSI 27 ; modifiers ; code ~
        int code = field(fields, 2, 0, 0);
        return keyCode({{code}, fields.size() > 1 ? fields[1] : std::vector<int>{1}}, events);
    }
    if (eventType(fields) == kittyRelease) return;
    switch (number) {
        case 1:
        case 7:
            return events.push_back(extendedKeyEvent(home));
        case 2:
            return events.push_back(extendedKeyEvent(insert));
        case 3:
            return events.push_back(extendedKeyEvent(del));
        case 4:
        case 8:
            return events.push_back(extendedKeyEvent(end));
        case 5:
            return events.push_back(extendedKeyEvent(pageUp));
        case 6:
            return events.push_back(extendedKeyEvent(pageDown));
        case 24:
            return altTap(events);  // F12
    }
    if (number >= 11 && number <= 15) events.push_back(extendedKeyEvent(f1 + number - 11));
    if (number >= 17 && number <= 21) events.push_back(extendedKeyEvent(f1 + 5 + number - 17));
}

// CSI code : shifted ; modifiers : type ; text u, the keyboard protocol's
// form (also tmux's and xterm's for keys they cannot send otherwise).
void TerminalDecoder::keyCode(const Fields& fields, Events& events) {
    int code = field(fields, 0, 0, 0);
    int type = eventType(fields);
    if (code == kittyLeftAlt || code == kittyRightAlt) {
        if (type != 2) setAlt(code == kittyLeftAlt ? 1 : 2, type != kittyRelease, events);
        return;
    }
    if (type == kittyRelease) return;
    if (code >= kittyFirstModifier && code <= kittyLastModifier) return;
    int mods = modifiers(fields);
    bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
    switch (code) {
        case 27:
            return events.push_back(characterEvent(esc));
        case 13:
        case 57414:  // keypad Enter
            return events.push_back(characterEvent('\r'));
        case 9:
            return events.push_back(shift ? extendedKeyEvent(shiftTab) : characterEvent('\t'));
        case 8:
        case 127:
            return events.push_back(characterEvent('\b'));
    }
    if (code >= kittyKeypadLeft && code <= kittyKeypadDelete) {
        const int codes[] = {left, right, up, down, pageUp, pageDown, home, end, insert, del};
        return events.push_back(extendedKeyEvent(codes[code - kittyKeypadLeft]));
    }
    int text = field(fields, 2, 0, -1);
    if (code >= kittyKeypad0 && code < kittyKeypadLeft) {
        if (text < 0) text = "0123456789./*-+\r=,"[code - kittyKeypad0];
        code = text;
    }
    if (code >= 57344 && code <= 63743) return;  // other keys without text
    if (alt) {
        if (int scanCode = altScanCode(code)) return altKey(scanCode, events);
    }
    if (ctrl) {
        if (code >= 'a' && code <= 'z')
            events.push_back(characterEvent(static_cast<char>(code - 'a' + 1)));
        return;
    }
    if (text < 0) text = field(fields, 0, 1, -1);  // the shifted key
    if (text < 0) text = shift && code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    if (text < 32) return typedByte(static_cast<unsigned char>(text), events);
    typed(static_cast<char32_t>(text), events);
}

size_t TerminalDecoder::decodePasted(std::string_view s, Events& events) {
    constexpr std::string_view pasteEnd = "\x1b[201~";
    auto byte = static_cast<unsigned char>(s[0]);
    if (byte == esc) {
        if (s.starts_with(pasteEnd)) {
            pasting_ = false;
            return pasteEnd.size();
        }
        if (pasteEnd.starts_with(s)) return 0;  // perhaps the end marker, not complete yet
        return 1;
    }
    const size_t before = events.size();
    size_t used = 1;
    if (byte >= 0x80) {
        used = decodeUtf8(s, events);
    } else if (byte >= 0x20 && byte < 0x7f) {
        // Pasted text is typed text: control characters are not keys.
        events.push_back(characterEvent(static_cast<char>(byte)));
    }
    if (events.size() > before) limitPaste(events);
    return used;
}

// Keeps the key just pasted while the paste is within the keys that can wait
// for the program; the first one beyond cuts the paste.
void TerminalDecoder::limitPaste(Events& events) {
    if (pastedKeys_ < InputQueue::places) {
        ++pastedKeys_;
        return;
    }
    events.pop_back();
    if (pastedKeys_ == InputQueue::places) {
        ++pastedKeys_;
        ++cutPastes_;
    }
}

size_t TerminalDecoder::decodeUtf8(std::string_view s, Events& events) {
    auto lead = static_cast<unsigned char>(s[0]);
    size_t length = lead >= 0xf0 && lead < 0xf8 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
    if (length == 0 || lead >= 0xf8) return 1;  // not a lead byte: dropped
    char32_t character = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i == s.size()) return 0;
        auto next = static_cast<unsigned char>(s[i]);
        if ((next & 0xc0) != 0x80) return i;  // broken off: dropped
        character = character << 6 | (next & 0x3f);
    }
    typed(character, events);
    return length;
}

// Mouse reports count from 1; the screen is 80x25 whatever the terminal's size.
void TerminalDecoder::mouse(int button, bool release, int column, int row, Events& events) {
    if (button & (64 | 128)) return;  // wheel and extra buttons
    bool motion = button & 32;
    int which = button & 3;
    if (!motion) {
        bool* state = which == 0 ? &left_ : which == 2 ? &right_ : nullptr;
        if (release && which == 3) {
            left_ = right_ = false;  // X10 does not say which button was released
        } else if (state) {
            *state = !release;
        } else {
            return;  // middle button
        }
    }
    InputEvent event = eventOf(InputKind::Mouse);
    event.row = std::clamp(row, 1, screenRows);
    event.column = std::clamp(column, 1, screenColumns);
    event.left = left_;
    event.right = right_;
    events.push_back(event);
}

void TerminalDecoder::altKey(int scanCode, Events& events) {
    if (altSources_ != 0) return events.push_back(extendedKeyEvent(scanCode));
    events.push_back(eventOf(InputKind::AltDown));
    events.push_back(extendedKeyEvent(scanCode));
    events.push_back(eventOf(InputKind::AltUp));
}

void TerminalDecoder::altTap(Events& events) {
    if (altSources_ != 0) return;
    events.push_back(eventOf(InputKind::AltDown));
    events.push_back(eventOf(InputKind::AltUp));
}

void TerminalDecoder::setAlt(unsigned source, bool held, Events& events) {
    bool wasHeld = altSources_ != 0;
    altSources_ = held ? altSources_ | source : altSources_ & ~source;
    bool isHeld = altSources_ != 0;
    if (isHeld != wasHeld)
        events.push_back(eventOf(isHeld ? InputKind::AltDown : InputKind::AltUp));
}

}  // namespace platform
