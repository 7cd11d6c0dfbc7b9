#pragma once
// Input events for tests of the consoles' decoders, and a text of a list of
// them that shows where two lists differ.

#include <string>
#include <vector>

#include "platform/console.h"

namespace testkit {

using platform::eventOf;
using platform::extendedKeyEvent;
inline platform::InputEvent keyEvent(std::string key) {
    platform::InputEvent e;
    e.key = std::move(key);
    return e;
}
inline const platform::InputEvent altDownEvent = eventOf(platform::InputKind::AltDown);
inline const platform::InputEvent altUpEvent = eventOf(platform::InputKind::AltUp);
inline platform::InputEvent mouseEvent(int row, int column, bool left, bool right = false) {
    platform::InputEvent e = eventOf(platform::InputKind::Mouse);
    e.row = row;
    e.column = column;
    e.left = left;
    e.right = right;
    return e;
}

// "[AltDown][Key 0 33][AltUp][Mouse 3,5 L]": each key by its character codes.
inline std::string describe(const std::vector<platform::InputEvent>& events) {
    std::string out;
    for (const auto& e : events) {
        switch (e.kind) {
            case platform::InputKind::AltDown:
                out += "[AltDown]";
                break;
            case platform::InputKind::AltUp:
                out += "[AltUp]";
                break;
            case platform::InputKind::Mouse:
                out += "[Mouse " + std::to_string(e.row) + "," + std::to_string(e.column) +
                       (e.left ? " L" : "") + (e.right ? " R" : "") + "]";
                break;
            case platform::InputKind::Key:
                out += "[Key";
                for (unsigned char c : e.key) out += " " + std::to_string(c);
                out += "]";
                break;
        }
    }
    return out;
}

}  // namespace testkit
