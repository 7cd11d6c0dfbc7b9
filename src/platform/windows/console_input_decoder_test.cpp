/*
 * Feeds hand-made console input records to ConsoleInputDecoder and checks the events that come
 * out. A case is one row of a table: a name, the records in the order they arrive, and the events
 * expected from the whole sequence. Small builders make both sides, and expectCases runs the rows
 * and compares the event lists as text. The order of records within a row matters, because the
 * decoder carries held Alt keys and mouse buttons from one record to the next.
 */
#include "platform/windows/console_input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/input_events.h"

namespace platform {
namespace {

using Events = std::vector<InputEvent>;
using Records = std::vector<INPUT_RECORD>;
using testkit::describe;

InputEvent k(std::string text) {
    return testkit::keyEvent(std::move(text));
}
InputEvent x(int scanCode) {
    return testkit::extendedKeyEvent(scanCode);
}
const InputEvent altDown = testkit::altDownEvent;
const InputEvent altUp = testkit::altUpEvent;
// Row and column are 1-based here, and the row comes first; mouseRecord takes x before y, both
// 0-based.
InputEvent m(int row, int column, bool left, bool right = false) {
    return testkit::mouseEvent(row, column, left, right);
}

INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t character, DWORD state,
                       WORD repeat = 1) {
    // The record starts zeroed and the key's scan code is never filled in, so the expected events
    // rest on the virtual-key code, the character and the control-key state alone.
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    key.bKeyDown = down;
    // The decoder turns one key-down record into as many presses as this count says, and treats 0
    // as 1.
    key.wRepeatCount = repeat;
    key.wVirtualKeyCode = virtualKey;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = state;
    return record;
}
// A key pressed and released, as the console reports a typed key.
Records press(WORD virtualKey, wchar_t character = 0, DWORD state = 0) {
    return {keyRecord(true, virtualKey, character, state),
            keyRecord(false, virtualKey, character, state)};
}
INPUT_RECORD down(WORD virtualKey, wchar_t character = 0, DWORD state = 0) {
    return keyRecord(true, virtualKey, character, state);
}
INPUT_RECORD up(WORD virtualKey, wchar_t character = 0, DWORD state = 0) {
    return keyRecord(false, virtualKey, character, state);
}
// Positions are given as the console gives them: mouseRecord(4, 2, leftButton) is column 5 of row
// 3, and so is expected as m(3, 5, true).
INPUT_RECORD mouseRecord(SHORT x, SHORT y, DWORD buttons, DWORD flags = 0) {
    INPUT_RECORD record{};
    record.EventType = MOUSE_EVENT;
    record.Event.MouseEvent.dwMousePosition = {x, y};
    record.Event.MouseEvent.dwButtonState = buttons;
    record.Event.MouseEvent.dwEventFlags = flags;
    return record;
}
INPUT_RECORD focusRecord(bool gained) {
    INPUT_RECORD record{};
    record.EventType = FOCUS_EVENT;
    record.Event.FocusEvent.bSetFocus = gained;
    return record;
}
// Joins sequences so that a case can read as Alt down, a key, Alt up. A braced list cannot be an
// operand of +, which is why single records are wrapped in Records{...} in the tables.
Records operator+(Records a, const Records& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr DWORD leftAlt = LEFT_ALT_PRESSED;
// The decoder tells the right Alt from the left by ENHANCED_KEY, not by RIGHT_ALT_PRESSED. Without
// that flag a press of the right Alt would be booked as the left one.
constexpr DWORD rightAlt = RIGHT_ALT_PRESSED | ENHANCED_KEY;
constexpr DWORD leftCtrl = LEFT_CTRL_PRESSED;
constexpr DWORD shift = SHIFT_PRESSED;
constexpr DWORD numLock = NUMLOCK_ON;
// Also used by itself for the release of the right Alt, when its own pressed bit has already gone
// from the state.
constexpr DWORD enhanced = ENHANCED_KEY;
constexpr DWORD leftButton = FROM_LEFT_1ST_BUTTON_PRESSED;
constexpr DWORD rightButton = RIGHTMOST_BUTTON_PRESSED;
constexpr DWORD middleButton = FROM_LEFT_2ND_BUTTON_PRESSED;

struct Case {
    const char* name;
    Records records;
    Events expected;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new decoder for each case keeps an Alt or a button left held by one row from changing
        // the next; within the row, all the records go to the same decoder.
        ConsoleInputDecoder decoder;
        Events events;
        for (const INPUT_RECORD& record : c.records) decoder.decode(record, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
    }
}

// The scan codes are written out as numbers, so a wrong constant in the decoder's own table would
// show. F1 to F10 run on from 59, which makes F5 59 + 4 = 63. Ctrl+X must come out as 'X' - 'A' +
// 1 = 24, or 0x18, even when the record has no character. The euro sign is typed with AltGr and
// therefore reaches the text path, where it is dropped because code page 437 has no such
// character.
TEST(ConsoleInputDecoderTest, KeysByTheirVirtualKeyCodes) {
    expectCases({
        {"Up", press(VK_UP, 0, enhanced), {x(72)}},
        {"Down", press(VK_DOWN, 0, enhanced), {x(80)}},
        {"Left", press(VK_LEFT, 0, enhanced), {x(75)}},
        {"Right", press(VK_RIGHT, 0, enhanced), {x(77)}},
        {"Home", press(VK_HOME, 0, enhanced), {x(71)}},
        {"End", press(VK_END, 0, enhanced), {x(79)}},
        {"PgUp", press(VK_PRIOR, 0, enhanced), {x(73)}},
        {"PgDn", press(VK_NEXT, 0, enhanced), {x(81)}},
        {"Ins", press(VK_INSERT, 0, enhanced), {x(82)}},
        {"Del", press(VK_DELETE, 0, enhanced), {x(83)}},
        {"Ctrl+Right is Right", press(VK_RIGHT, 0, enhanced | leftCtrl), {x(77)}},
        {"F1", press(VK_F1), {x(59)}},
        {"F5", press(VK_F5), {x(63)}},
        {"F10", press(VK_F10), {x(68)}},
        {"Shift+F3 is F3", press(VK_F3, 0, shift), {x(61)}},
        {"F11 is no key", press(VK_F11), {}},
        {"Tab", press(VK_TAB, L'\t'), {k("\t")}},
        {"Shift+Tab", press(VK_SHIFT, 0, shift) + press(VK_TAB, L'\t', shift), {x(15)}},
        {"Enter", press(VK_RETURN, L'\r'), {k("\r")}},
        // Wine gives Esc without its character.
        {"Esc", press(VK_ESCAPE, 0x1b), {k("\x1b")}},
        {"Esc without its character", press(VK_ESCAPE), {k("\x1b")}},
        {"Backspace", press(VK_BACK, L'\b'), {k("\b")}},
        {"Ctrl+Backspace", press(VK_BACK, 0x7f, leftCtrl), {k("\b")}},
        {"Ctrl-X", press(VK_CONTROL, 0, leftCtrl) + press('X', 0x18, leftCtrl), {k("\x18")}},
        {"Ctrl-C is a key", press('C', 0x03, leftCtrl), {k("\x03")}},
        {"Ctrl+letter whose character is missing", press('X', 0, leftCtrl), {k("\x18")}},
        {"letters and shifted letters",
         press('A', L'a') + press('A', L'A', shift),
         {k("a"), k("A")}},
        {"a code page 437 character", press(VK_OEM_7, L'\u00e9'), {k("\x82")}},
        {"a character code page 437 lacks", press('E', L'\u20ac', leftCtrl | rightAlt), {}},
        {"a held key repeats", {keyRecord(true, 'A', L'a', 0, 3)}, {k("a"), k("a"), k("a")}},
        {"releases give nothing", {up('A', L'a'), up(VK_UP, 0, enhanced)}, {}},
        {"Shift, Ctrl and Ctrl-Break alone give nothing",
         press(VK_SHIFT, 0, shift) + press(VK_CONTROL, 0, leftCtrl) + press(VK_CANCEL, 0, leftCtrl),
         {}},
        {"a record of another kind", {INPUT_RECORD{WINDOW_BUFFER_SIZE_EVENT, {}}}, {}},
    });
}

// Alt down and Alt up mark the change between no Alt held and some Alt held, not the single keys.
// With both Alts, the left press sets bit 1 and gives Alt down, the right press makes the mask 3,
// the left release leaves 2, and the right release reaches 0 and gives Alt up. Losing the focus
// clears the mask, so the later release in that case adds no second Alt up. A letter whose Alt
// press never arrived gets its own Alt down and Alt up around the scan code.
TEST(ConsoleInputDecoderTest, AltAloneAltWithKeysAndF12) {
    expectCases({
        {"Alt pressed and released alone",
         {down(VK_MENU, 0, leftAlt), up(VK_MENU)},
         {altDown, altUp}},
        {"a held Alt repeats without a second press",
         {down(VK_MENU, 0, leftAlt), down(VK_MENU, 0, leftAlt), up(VK_MENU)},
         {altDown, altUp}},
        {"the right Alt alone",
         {down(VK_MENU, 0, rightAlt), up(VK_MENU, 0, enhanced)},
         {altDown, altUp}},
        {"both Alts: Alt is up once both are",
         {down(VK_MENU, 0, leftAlt), down(VK_MENU, 0, leftAlt | rightAlt),
          up(VK_MENU, 0, RIGHT_ALT_PRESSED), up(VK_MENU, 0, enhanced)},
         {altDown, altUp}},
        {"Alt+F: Alt down, the key while Alt is down, Alt up",
         Records{down(VK_MENU, 0, leftAlt)} + press('F', L'f', leftAlt) + Records{up(VK_MENU)},
         {altDown, x(33), altUp}},
        {"Alt+X, Alt+1, Alt+0, Alt+- and Alt+=",
         Records{down(VK_MENU, 0, leftAlt)} + press('X', L'x', leftAlt) +
             press('1', L'1', leftAlt) + press('0', L'0', leftAlt) +
             press(VK_OEM_MINUS, L'-', leftAlt) + press(VK_OEM_PLUS, L'=', leftAlt) +
             Records{up(VK_MENU)},
         {altDown, x(45), x(120), x(129), x(130), x(131), altUp}},
        {"Alt+letter on a layout whose letters are not Latin, by the key",
         Records{down(VK_MENU, 0, leftAlt)} + press('F', L'\u0430', leftAlt) + Records{up(VK_MENU)},
         {altDown, x(33), altUp}},
        {"Alt+letter whose key code is unknown, by its character",
         Records{down(VK_MENU, 0, leftAlt)} + press(0, L'f', leftAlt) + Records{up(VK_MENU)},
         {altDown, x(33), altUp}},
        {"Alt+letter whose Alt press was not reported",
         press('F', L'f', leftAlt),
         {altDown, x(33), altUp}},
        {"Alt with keys that have no Alt code",
         Records{down(VK_MENU, 0, leftAlt)} + press(VK_DOWN, 0, leftAlt | enhanced) +
             press(VK_F4, 0, leftAlt) + press(VK_OEM_COMMA, L',', leftAlt) + Records{up(VK_MENU)},
         {altDown, x(80), x(62), k(","), altUp}},
        {"F12 is Alt pressed and released", press(VK_F12), {altDown, altUp}},
        {"F12 with Alt held adds nothing",
         Records{down(VK_MENU, 0, leftAlt)} + press(VK_F12, 0, leftAlt) + Records{up(VK_MENU)},
         {altDown, altUp}},
        {"losing the focus with Alt held releases it",
         {down(VK_MENU, 0, leftAlt), focusRecord(false), up(VK_MENU)},
         {altDown, altUp}},
        {"focus changes without Alt give nothing", {focusRecord(false), focusRecord(true)}, {}},
    });
}

TEST(ConsoleInputDecoderTest, AltGrTypesItsCharacters) {
    // The system reports AltGr as the left Ctrl and the right Alt.
    const Records altGrDown = {down(VK_CONTROL, 0, leftCtrl),
                               down(VK_MENU, 0, leftCtrl | rightAlt)};
    // Ctrl is still in the state at this release. The decoder checks Ctrl on the press alone, yet
    // the release gives nothing, because the ignored press left no Alt bit to clear.
    const Records altGrUp = {up(VK_MENU, 0, leftCtrl | enhanced), up(VK_CONTROL)};
    // With Ctrl in the state and no Alt press recorded, the decoder does not count Alt as held, so
    // Q and 7 are not turned into Alt scan codes. The Alt bit in turn keeps them from becoming
    // Ctrl+letter, and what remains is the record's character, or nothing when that is 0.
    expectCases({
        {"AltGr+Q is @ on a German layout",
         altGrDown + press('Q', L'@', leftCtrl | rightAlt) + altGrUp,
         {k("@")}},
        {"AltGr+7 is { there",
         altGrDown + press('7', L'{', leftCtrl | rightAlt) + altGrUp,
         {k("{")}},
        {"AltGr alone is no Alt", altGrDown + altGrUp, {}},
        {"AltGr with a key that has no character",
         altGrDown + press('J', 0, leftCtrl | rightAlt),
         {}},
        {"Ctrl+Alt+letter is neither Alt nor Ctrl",
         Records{down(VK_CONTROL, 0, leftCtrl), down(VK_MENU, 0, leftCtrl | leftAlt)} +
             press('F', 0, leftCtrl | leftAlt),
         {}},
    });
}

// Without NumLock the keypad arrives as the cursor keys' virtual-key codes, here without
// ENHANCED_KEY, and must read the same as the separate keys. In the composing case the digits 1,
// 3, 0 give no events of their own. Their character, code 130 or 0x82 in code page 437, comes in
// the record of Alt's release, and Alt up must go out before it.
TEST(ConsoleInputDecoderTest, NumericKeypad) {
    expectCases({
        {"with NumLock: digits, point and operators",
         press(VK_NUMPAD7, L'7', numLock) + press(VK_NUMPAD0, L'0', numLock) +
             press(VK_DECIMAL, L'.', numLock) + press(VK_ADD, L'+', numLock) +
             press(VK_SUBTRACT, L'-', numLock) + press(VK_MULTIPLY, L'*', numLock) +
             press(VK_DIVIDE, L'/', numLock | enhanced),
         {k("7"), k("0"), k("."), k("+"), k("-"), k("*"), k("/")}},
        {"without NumLock: the cursor keys",
         press(VK_HOME) + press(VK_UP) + press(VK_PRIOR) + press(VK_LEFT) + press(VK_RIGHT) +
             press(VK_END) + press(VK_DOWN) + press(VK_NEXT) + press(VK_INSERT) + press(VK_DELETE),
         {x(71), x(72), x(73), x(75), x(77), x(79), x(80), x(81), x(82), x(83)}},
        {"the middle key without NumLock is no key", press(VK_CLEAR), {}},
        {"Shift with NumLock: the cursor keys", press(VK_UP, 0, numLock | shift), {x(72)}},
        {"the keypad's Enter", press(VK_RETURN, L'\r', enhanced), {k("\r")}},
        {"Alt with keypad digits composes a character, given with Alt's release",
         Records{down(VK_MENU, 0, leftAlt)} + press(VK_NUMPAD1, 0, leftAlt | numLock) +
             press(VK_NUMPAD3, 0, leftAlt | numLock) + press(VK_NUMPAD0, 0, leftAlt | numLock) +
             Records{up(VK_MENU, L'\u00e9', numLock)},
         {altDown, altUp, k("\x82")}},
    });
}

// A record without movement gives an event only if the left or right button differs from the last
// state kept. That silences the middle button, even in the middle of a drag, and lets the second
// press of a double click through, since the release before it cleared the left button. Wheel
// records are left out before any button state is stored. Positions are clamped after the step to
// 1-based cells: x 120 becomes 121 and then column 80, y 40 becomes 41 and then row 25.
TEST(ConsoleInputDecoderTest, EveryMouseRecord) {
    expectCases({
        {"a left click, 1-based",
         {mouseRecord(4, 2, leftButton), mouseRecord(4, 2, 0)},
         {m(3, 5, true), m(3, 5, false)}},
        {"a right click",
         {mouseRecord(0, 0, rightButton), mouseRecord(0, 0, 0)},
         {m(1, 1, false, true), m(1, 1, false)}},
        {"a drag",
         {mouseRecord(10, 5, leftButton), mouseRecord(11, 5, leftButton, MOUSE_MOVED),
          mouseRecord(12, 6, leftButton, MOUSE_MOVED), mouseRecord(12, 6, 0)},
         {m(6, 11, true), m(6, 12, true), m(7, 13, true), m(7, 13, false)}},
        {"movement without a button", {mouseRecord(7, 8, 0, MOUSE_MOVED)}, {m(9, 8, false)}},
        {"a double click's second press is a press",
         {mouseRecord(3, 3, leftButton), mouseRecord(3, 3, 0),
          mouseRecord(3, 3, leftButton, DOUBLE_CLICK), mouseRecord(3, 3, 0)},
         {m(4, 4, true), m(4, 4, false), m(4, 4, true), m(4, 4, false)}},
        {"both buttons",
         {mouseRecord(1, 1, leftButton), mouseRecord(1, 1, leftButton | rightButton),
          mouseRecord(1, 1, rightButton), mouseRecord(1, 1, 0)},
         {m(2, 2, true), m(2, 2, true, true), m(2, 2, false, true), m(2, 2, false)}},
        {"the wheel gives nothing",
         {mouseRecord(1, 1, 0x00780000, MOUSE_WHEELED), mouseRecord(1, 1, 0, MOUSE_HWHEELED)},
         {}},
        {"the middle button gives nothing",
         {mouseRecord(1, 1, middleButton), mouseRecord(1, 1, 0)},
         {}},
        {"the middle button during a drag",
         {mouseRecord(1, 1, leftButton), mouseRecord(1, 1, leftButton | middleButton)},
         {m(2, 2, true)}},
        {"beyond the screen: its edge",
         {mouseRecord(120, 40, leftButton), mouseRecord(120, 40, 0)},
         {m(25, 80, true), m(25, 80, false)}},
    });
}

}  // namespace
}  // namespace platform
