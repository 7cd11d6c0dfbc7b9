#pragma once
// Key strings as the keyboard read delivers them: one character, or
// character 0 followed by the scan code for extended keys.

#include <string>

namespace ui {

inline std::string extendedKey(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string keyEnter = "\r";
inline const std::string keyTab = "\t";
inline const std::string keyEsc = "\x1b";
inline const std::string keyBackspace = "\b";
inline const std::string keyCtrlX = "\x18";
inline const std::string keyShiftTab = extendedKey(15);
inline const std::string keyUp = extendedKey(72);
inline const std::string keyDown = extendedKey(80);
inline const std::string keyLeft = extendedKey(75);
inline const std::string keyRight = extendedKey(77);
inline const std::string keyHome = extendedKey(71);
inline const std::string keyEnd = extendedKey(79);
inline const std::string keyPgUp = extendedKey(73);
inline const std::string keyPgDn = extendedKey(81);
inline const std::string keyDel = extendedKey(83);

// F1 to F10.
inline std::string functionKey(int n) {
    return extendedKey(58 + n);
}

}  // namespace ui
