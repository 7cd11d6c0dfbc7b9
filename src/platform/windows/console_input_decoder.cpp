#include "platform/windows/console_input_decoder.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "platform/pc_scan_codes.h"

namespace platform {
namespace {

using Events = std::vector<InputEvent>;

constexpr DWORD ctrlKeys = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr DWORD altKeys = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;
constexpr unsigned leftAlt = 1;
constexpr unsigned rightAlt = 2;

// The scan code of a key that is told by its virtual-key code alone; 0 for
// the others.
int extendedScanCode(WORD virtualKey, bool shift) {
    switch (virtualKey) {
        case VK_UP:
            return scan::up;
        case VK_DOWN:
            return scan::down;
        case VK_LEFT:
            return scan::left;
        case VK_RIGHT:
            return scan::right;
        case VK_HOME:
            return scan::home;
        case VK_END:
            return scan::end;
        case VK_PRIOR:
            return scan::pageUp;
        case VK_NEXT:
            return scan::pageDown;
        case VK_INSERT:
            return scan::insert;
        case VK_DELETE:
            return scan::del;
        case VK_TAB:
            return shift ? scan::shiftTab : 0;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F10) return scan::f1 + (virtualKey - VK_F1);
    return 0;
}

// The character of a key that is told by its virtual-key code alone; 0 for
// the others.
char controlCharacter(WORD virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
            return '\r';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return '\x1b';
        case VK_BACK:
            return '\b';
    }
    return 0;
}

// The key that Alt combines with: the letter or digit of the key's
// virtual-key code, '-' and '=' of the keys that carry them on a US layout,
// else the character the console gave.
int altCombinedKey(const KEY_EVENT_RECORD& key) {
    const WORD code = key.wVirtualKeyCode;
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
    if (code == VK_OEM_MINUS) return '-';
    if (code == VK_OEM_PLUS) return '=';
    return key.uChar.UnicodeChar;
}

bool keypadDigit(WORD virtualKey) {
    return virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9;
}

// A character typed as text: control characters as they are (Ctrl+key),
// the rest when code page 437 has it.
void typed(wchar_t typedCharacter, Events& events) {
    if (typedCharacter == 0) return;
    if (typedCharacter == 0x7f) return events.push_back(characterEvent('\b'));  // Ctrl+Backspace
    if (typedCharacter < 0x20)
        return events.push_back(characterEvent(static_cast<char>(typedCharacter)));
    const int code = unicodeToCp437(typedCharacter);
    if (code >= 0) events.push_back(characterEvent(static_cast<char>(code)));
}

}  // namespace

void ConsoleInputDecoder::decode(const INPUT_RECORD& record, Events& events) {
    switch (record.EventType) {
        case KEY_EVENT:
            return key(record.Event.KeyEvent, events);
        case MOUSE_EVENT:
            return mouse(record.Event.MouseEvent, events);
        case FOCUS_EVENT:
            if (!record.Event.FocusEvent.bSetFocus) setAlt(leftAlt | rightAlt, false, events);
            return;
    }
}

void ConsoleInputDecoder::key(const KEY_EVENT_RECORD& key, Events& events) {
    if (key.wVirtualKeyCode == VK_MENU) return altKey(key, events);
    if (!key.bKeyDown) return;
    for (int i = 0; i < std::max<int>(key.wRepeatCount, 1); ++i) pressed(key, events);
}

void ConsoleInputDecoder::altKey(const KEY_EVENT_RECORD& key, Events& events) {
    const unsigned which = key.dwControlKeyState & ENHANCED_KEY ? rightAlt : leftAlt;
    if (!key.bKeyDown) {
        setAlt(which, false, events);
        typed(key.uChar.UnicodeChar, events);  // composed on the keypad while Alt was held
        return;
    }
    // With Ctrl held it is AltGr, or Ctrl+Alt: not the Alt of the menus.
    if (key.dwControlKeyState & ctrlKeys) return;
    setAlt(which, true, events);
}

void ConsoleInputDecoder::pressed(const KEY_EVENT_RECORD& key, Events& events) {
    const WORD code = key.wVirtualKeyCode;
    const DWORD state = key.dwControlKeyState;
    const bool ctrl = state & ctrlKeys;
    const bool alt = altKeys_ != 0 || ((state & altKeys) && !ctrl);
    if (code == VK_F12) {
        if (!alt) {
            events.push_back(eventOf(InputKind::AltDown));
            events.push_back(eventOf(InputKind::AltUp));
        }
        return;
    }
    if (int scanCode = extendedScanCode(code, state & SHIFT_PRESSED)) {
        return events.push_back(extendedKeyEvent(scanCode));
    }
    if (char c = controlCharacter(code)) return events.push_back(characterEvent(c));
    if (alt) {
        if (int scanCode = altScanCode(altCombinedKey(key))) {
            if (altKeys_ != 0) return events.push_back(extendedKeyEvent(scanCode));
            events.push_back(eventOf(InputKind::AltDown));
            events.push_back(extendedKeyEvent(scanCode));
            events.push_back(eventOf(InputKind::AltUp));
            return;
        }
        if (keypadDigit(code)) return;  // part of a character code, given with Alt's release
    }
    if (ctrl && !(state & altKeys) && code >= 'A' && code <= 'Z') {
        return events.push_back(characterEvent(static_cast<char>(code - 'A' + 1)));
    }
    typed(key.uChar.UnicodeChar, events);
}

void ConsoleInputDecoder::mouse(const MOUSE_EVENT_RECORD& mouse, Events& events) {
    if (mouse.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED)) return;
    const bool left = mouse.dwButtonState & FROM_LEFT_1ST_BUTTON_PRESSED;
    const bool right = mouse.dwButtonState & RIGHTMOST_BUTTON_PRESSED;
    const bool moved = mouse.dwEventFlags & MOUSE_MOVED;
    if (!moved && left == left_ && right == right_) return;  // another button's press or release
    left_ = left;
    right_ = right;
    InputEvent event = eventOf(InputKind::Mouse);
    // The position is the cell of the screen buffer, whose top left the screen is.
    event.row = std::clamp(mouse.dwMousePosition.Y + 1, 1, screenRows);
    event.column = std::clamp(mouse.dwMousePosition.X + 1, 1, screenColumns);
    event.left = left;
    event.right = right;
    events.push_back(event);
}

void ConsoleInputDecoder::setAlt(unsigned which, bool held, Events& events) {
    const bool wasHeld = altKeys_ != 0;
    altKeys_ = held ? altKeys_ | which : altKeys_ & ~which;
    const bool isHeld = altKeys_ != 0;
    if (isHeld != wasHeld)
        events.push_back(eventOf(isHeld ? InputKind::AltDown : InputKind::AltUp));
}

}  // namespace platform
