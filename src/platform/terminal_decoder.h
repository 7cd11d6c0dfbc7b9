#pragma once
// Turns the bytes a terminal sends into the console's input events: keys as
// key strings (one character, or character 0 and the PC scan code), Alt
// presses and releases, and mouse states.
//
// It knows the keys of xterm, VTE-based terminals, kitty (also its keyboard
// protocol with modifier and release events), rxvt, tmux, screen and the Linux
// console; mouse reports in SGR and X10 encoding; bracketed paste, whose text
// is typed text only. Alt+letter and Alt+digit sent with an Esc prefix become
// Alt down, the Alt scan code, Alt up. F12 is a press and release of Alt.
//
// A paste gives at most as many keys as can wait in the input queue; the rest
// of it, up to its end marker, is dropped.
//
// The strings terminals send (OSC, DCS, APC, PM and SOS, ended by ST or
// BEL), in answer to a query or on their own, are read whole and dropped.
//
// An Esc is told from what follows it by the bytes, not by when they came:
// an Esc followed by a whole key's sequence is Esc and that key, however
// close together they came. Only a lone Esc (or one with an unfinished
// sequence after it) cannot be told from the start of a sequence by its
// bytes: the decoder holds it, and the caller calls expire() when no more
// bytes followed within the time-out. A paste whose end marker does not
// come, and a string whose end does not come, are ended the same way, by a
// call of expire() after a quiet time; a string also ends at a length
// limit.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/input_queue.h"

namespace platform {

class TerminalDecoder {
  public:
    // Decodes the bytes, appending finished events. The bytes of an
    // unfinished sequence are kept for the next call.
    void feed(std::string_view bytes, std::vector<InputEvent>& events);

    // Whether bytes are held that may be a lone Esc or an unfinished sequence.
    bool waiting() const { return !held_.empty() && !pasting_ && !inString_; }
    // Whether the bytes are pasted text, up to the paste's end marker.
    bool pasting() const { return pasting_; }
    // Whether the bytes are a terminal's string, up to its end.
    bool inString() const { return inString_; }
    // How many pastes went beyond the keys a paste may give and were cut.
    int cutPastes() const { return cutPastes_; }

    // No more bytes came in time: a held Esc is the Esc key (an Esc prefix
    // with a letter after it is Alt and that letter); the rest of an unfinished
    // sequence is dropped. Inside a paste, the paste ends (an unfinished end
    // marker held is dropped) and the bytes after are keys again; inside a
    // terminal's string, likewise the string.
    void expire(std::vector<InputEvent>& events);

    // The Alt key's state as read from the console itself, where that is
    // possible (the Linux console).
    void setConsoleAlt(bool held, std::vector<InputEvent>& events);

    // Whether the terminal answered the query for the kitty keyboard protocol.
    bool kittyKeyboard() const { return kittyKeyboard_; }
    // Whether the terminal answered the secondary device attributes query as
    // tmux does (terminal type 84): it erases in the background colour,
    // though its terminfo entries do not say so.
    bool tmuxAnswered() const { return tmuxAnswered_; }

  private:
    size_t decodeOne(std::string_view s, std::vector<InputEvent>& events);
    size_t decodeEscape(std::string_view s, std::vector<InputEvent>& events);
    size_t decodeStringStart(std::string_view s, std::vector<InputEvent>& events);
    size_t decodeString(std::string_view s, std::vector<InputEvent>& events);
    void introducerKeys(char introducer, std::vector<InputEvent>& events);
    size_t decodeSs3(std::string_view s, std::vector<InputEvent>& events);
    size_t decodeCsi(std::string_view s, std::vector<InputEvent>& events);
    size_t decodePasted(std::string_view s, std::vector<InputEvent>& events);
    void limitPaste(std::vector<InputEvent>& events);
    size_t decodeUtf8(std::string_view s, std::vector<InputEvent>& events);
    void controlSequence(std::string_view parameters, char final, std::vector<InputEvent>& events);
    void keyCode(const std::vector<std::vector<int>>& fields, std::vector<InputEvent>& events);
    void tildeKey(const std::vector<std::vector<int>>& fields, std::vector<InputEvent>& events);
    void mouse(int button, bool release, int column, int row, std::vector<InputEvent>& events);
    void altKey(int scanCode, std::vector<InputEvent>& events);
    void altTap(std::vector<InputEvent>& events);
    void setAlt(unsigned source, bool held, std::vector<InputEvent>& events);

    std::string held_;
    bool pasting_ = false;
    int pastedKeys_ = 0;  // given by the paste so far, up to one beyond the limit
    int cutPastes_ = 0;
    bool inString_ = false;
    size_t stringLength_ = 0;  // the bytes of the string so far
    bool kittyKeyboard_ = false;
    bool tmuxAnswered_ = false;
    unsigned altSources_ = 0;  // the Alt keys (or the console) that report Alt held
    bool left_ = false;        // mouse buttons held
    bool right_ = false;
};

}  // namespace platform
