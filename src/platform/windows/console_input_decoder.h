#pragma once
// Turns the input records of the Windows console into the console's input
// events, as the terminal decoder turns a terminal's bytes into them: keys
// as key strings (one character, or character 0 and the PC scan code), Alt
// presses and releases, and mouse states.
//
// Keys are told by their virtual-key code and the control-key state, so that
// a key reads the same whatever character the keyboard layout gives it:
// arrows, Home, End, PgUp, PgDn, Ins and Del (also on the numeric keypad
// without NumLock), F1 to F10, Tab and Shift+Tab, Enter, Esc, Backspace and
// Ctrl+letter. Other keys give their character. F12 is a press and release
// of Alt, as on a terminal.
//
// Alt pressed and released is Alt down and Alt up; a letter or digit typed
// while it is held is the Alt scan code. An Alt+letter whose Alt press the
// console never reported is Alt down, the scan code, Alt up. AltGr (the right
// Alt with the left Ctrl, as the system reports it) is no Alt: its
// characters are typed text. Digits typed on the keypad while Alt is held
// compose a character, which the system gives with Alt's release.
//
// Mouse records give the pointer's cell and the buttons held: presses,
// releases (a double click's second press too) and movement, with or without
// a button held; the wheel and the other buttons give nothing. Losing the
// focus releases Alt, whose release then goes to another window.

#include <windows.h>

#include <vector>

#include "platform/console.h"

namespace platform {

class ConsoleInputDecoder {
  public:
    // Appends the events of one input record. Records of other kinds (the
    // buffer's size, menus) give none.
    void decode(const INPUT_RECORD& record, std::vector<InputEvent>& events);

  private:
    void key(const KEY_EVENT_RECORD& key, std::vector<InputEvent>& events);
    void altKey(const KEY_EVENT_RECORD& key, std::vector<InputEvent>& events);
    void pressed(const KEY_EVENT_RECORD& key, std::vector<InputEvent>& events);
    void mouse(const MOUSE_EVENT_RECORD& mouse, std::vector<InputEvent>& events);
    void setAlt(unsigned which, bool held, std::vector<InputEvent>& events);

    unsigned altKeys_ = 0;  // the Alt keys held whose press gave Alt down
    bool left_ = false;     // mouse buttons held
    bool right_ = false;
};

}  // namespace platform
