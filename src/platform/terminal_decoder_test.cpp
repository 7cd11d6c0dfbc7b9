/*
 * Feeds byte sequences to TerminalDecoder and compares the events it appends with expected ones,
 * both sides put through describe(). Cases whose bytes form whole events go through expectCases(),
 * while tests of held bytes, pastes and terminal strings drive a decoder themselves, since there
 * the order of feed(), the state queries and expire() is what matters. A decoder keeps state
 * between calls (held bytes, Alt, mouse buttons, paste and string progress), so table rows get a
 * decoder each, and tests that feed one decoder several times do so to check that state. The small
 * builders before the tests keep the tables readable.
 */
#include "platform/terminal_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/input_events.h"

namespace platform {
namespace {

using Events = std::vector<InputEvent>;

using testkit::describe;
// A key given as its key string: one character, in code page 437 rather than UTF-8, so é is
// expected as "\x82".
InputEvent k(std::string text) {
    return testkit::keyEvent(std::move(text));
}
// A key without a character, given by its PC scan code.
InputEvent x(int scanCode) {
    return testkit::extendedKeyEvent(scanCode);
}
const InputEvent altDown = testkit::altDownEvent;
const InputEvent altUp = testkit::altUpEvent;
// Builds the same event as x(). That Alt is held is told only by the altDown and altUp around it,
// so the separate name just marks the scan codes of Alt combinations in the tables.
InputEvent alt(int scanCode) {
    return x(scanCode);
}
// Row comes first here, while mouse reports carry the column first: "\x1b[<0;10;5M" is expected as
// m(5, 10, true). Both count from 1, and the two flags are the buttons held after the event, not
// the button that changed.
InputEvent m(int row, int column, bool left, bool right = false) {
    return testkit::mouseEvent(row, column, left, right);
}

// One table row. The name goes into the failure message, which is the only way to tell which row
// of a table failed.
struct Case {
    const char* name;
    std::string bytes;
    Events expected;
};

// Bytes that make whole events: nothing may be left waiting for a time-out.
void expectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        // A new decoder for each row, so that a button or Alt key left held by one row cannot
        // change the events of the next. Some rows do end with one held, such as a left press
        // without its release.
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.bytes, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
        EXPECT_FALSE(decoder.waiting()) << c.name;
    }
}

// PC scan codes, the second part of a key string whose first character is 0. Several sequences map
// to one code, because terminals differ in what they send for the same key.
const int up = 72, down = 80, left = 75, right = 77, home = 71, end = 79, pgUp = 73, pgDn = 81,
          del = 83, ins = 82, backTab = 15;
// F1 is 59 and F10 is 68. The run of codes ends there, so n must be 1 to 10; F12 is expected as
// Alt events and F11 as nothing.
int f(int n) {
    return 58 + n;
}

// Control codes pass through as keys, except that DEL (0x7f) becomes the same "\b" as BS, as
// terminals differ in which one Backspace sends. Characters are converted to code page 437: C3 A9
// is é, 0x82 there, while the euro sign has no place in it and gives no event. The z after the
// stray byte shows that only the bad byte is lost.
TEST(TerminalDecoderTest, PlainKeysAndControlCodes) {
    expectCases({
        {"letter", "a", {k("a")}},
        {"two letters in one read", "ab", {k("a"), k("b")}},
        {"Enter", "\r", {k("\r")}},
        {"Tab", "\t", {k("\t")}},
        {"Backspace as DEL", "\x7f", {k("\b")}},
        {"Backspace as BS", "\x08", {k("\b")}},
        {"Ctrl-X", "\x18", {k("\x18")}},
        {"Ctrl-C is an ordinary key", "\x03", {k("\x03")}},
        {"Ctrl-Z", "\x1a", {k("\x1a")}},
        {"UTF-8 letter becomes code page 437", "\xc3\xa9", {k("\x82")}},
        {"character outside the code page is dropped", "\xe2\x82\xac", {}},
        {"stray continuation byte is dropped", "\x80z", {k("z")}},
    });
}

// Modifiers on function and cursor keys are read and ignored: in "\x1b[1;5A" the 5 is 1 plus 4 for
// Ctrl, and the result is plain Up. A sequence with no key must still be consumed to its final
// byte, or its parameters would come out as typed characters; the "a" after "\x1b[99~" checks
// this.
TEST(TerminalDecoderTest, XtermAndVteKeys) {
    expectCases({
        {"Up", "\x1b[A", {x(up)}},
        {"Down", "\x1b[B", {x(down)}},
        {"Right", "\x1b[C", {x(right)}},
        {"Left", "\x1b[D", {x(left)}},
        {"Up in cursor key mode", "\x1bOA", {x(up)}},
        {"Left in cursor key mode", "\x1bOD", {x(left)}},
        {"Home", "\x1b[H", {x(home)}},
        {"End", "\x1b[F", {x(end)}},
        {"Home in cursor key mode", "\x1bOH", {x(home)}},
        {"End in cursor key mode", "\x1bOF", {x(end)}},
        {"PgUp", "\x1b[5~", {x(pgUp)}},
        {"PgDn", "\x1b[6~", {x(pgDn)}},
        {"Del", "\x1b[3~", {x(del)}},
        {"Insert", "\x1b[2~", {x(ins)}},
        {"Shift+Tab", "\x1b[Z", {x(backTab)}},
        {"F1", "\x1bOP", {x(f(1))}},
        {"F2", "\x1bOQ", {x(f(2))}},
        {"F3", "\x1bOR", {x(f(3))}},
        {"F4", "\x1bOS", {x(f(4))}},
        {"F5", "\x1b[15~", {x(f(5))}},
        {"F6", "\x1b[17~", {x(f(6))}},
        {"F7", "\x1b[18~", {x(f(7))}},
        {"F8", "\x1b[19~", {x(f(8))}},
        {"F9", "\x1b[20~", {x(f(9))}},
        {"F10", "\x1b[21~", {x(f(10))}},
        {"Shift+F1 is F1", "\x1b[1;2P", {x(f(1))}},
        {"Ctrl+F3 is F3", "\x1b[1;5R", {x(f(3))}},
        {"Shift+F5 is F5", "\x1b[15;2~", {x(f(5))}},
        {"Ctrl+Up is Up", "\x1b[1;5A", {x(up)}},
        {"old modified F1", "\x1bO2P", {x(f(1))}},
        {"keypad Enter", "\x1bOM", {k("\r")}},
        {"F11 is not used", "\x1b[23~", {}},
        {"unknown sequence is dropped", "\x1b[99~a", {k("a")}},
        {"F12 is a press and release of Alt", "\x1b[24~", {altDown, altUp}},
    });
}

// In "\x1b[[A" the second "[" lies in the range of final bytes, so a decoder that stopped there
// would give a stray "A" instead of F1. The two forms of Ctrl-X order their numbers differently:
// the "u" form has code then modifier, the "27;...~" form modifier then code. Both give x (120)
// with Ctrl, and 120 & 31 is 24, or 0x18.
TEST(TerminalDecoderTest, RxvtPuttyTmuxScreenAndLinuxConsoleKeys) {
    expectCases({
        {"rxvt F1", "\x1b[11~", {x(f(1))}},
        {"rxvt F2", "\x1b[12~", {x(f(2))}},
        {"rxvt F3", "\x1b[13~", {x(f(3))}},
        {"rxvt F4", "\x1b[14~", {x(f(4))}},
        {"rxvt Home", "\x1b[7~", {x(home)}},
        {"rxvt End", "\x1b[8~", {x(end)}},
        {"tmux and screen Home", "\x1b[1~", {x(home)}},
        {"tmux and screen End", "\x1b[4~", {x(end)}},
        {"Linux console F1", "\x1b[[A", {x(f(1))}},
        {"Linux console F2", "\x1b[[B", {x(f(2))}},
        {"Linux console F3", "\x1b[[C", {x(f(3))}},
        {"Linux console F4", "\x1b[[D", {x(f(4))}},
        {"Linux console F5", "\x1b[[E", {x(f(5))}},
        {"tmux extended key Ctrl-X", "\x1b[120;5u", {k("\x18")}},
        {"xterm other key Ctrl-X", "\x1b[27;5;120~", {k("\x18")}},
    });
}

// Upper and lower case give the same scan code, as both are one physical key. Esc before a byte
// that has no Alt code, such as Enter, is the Esc key followed by that byte's own key. Some
// literals are split because a \x escape takes all hex digits after it: "\x1bf" would be read as
// one number, 0x1bf, while "\x1bq" is fine since q is no hex digit.
TEST(TerminalDecoderTest, AltWithEscPrefixIsAltDownKeyAltUp) {
    expectCases({
        {"Alt+f",
         "\x1b"
         "f",
         {altDown, alt(33), altUp}},
        {"Alt+F",
         "\x1b"
         "F",
         {altDown, alt(33), altUp}},
        {"Alt+q", "\x1bq", {altDown, alt(16), altUp}},
        {"Alt+p", "\x1bp", {altDown, alt(25), altUp}},
        {"Alt+a",
         "\x1b"
         "a",
         {altDown, alt(30), altUp}},
        {"Alt+l", "\x1bl", {altDown, alt(38), altUp}},
        {"Alt+z", "\x1bz", {altDown, alt(44), altUp}},
        {"Alt+m", "\x1bm", {altDown, alt(50), altUp}},
        {"Alt+1",
         "\x1b"
         "1",
         {altDown, alt(120), altUp}},
        {"Alt+0",
         "\x1b"
         "0",
         {altDown, alt(129), altUp}},
        {"Alt+-", "\x1b-", {altDown, alt(130), altUp}},
        {"Alt+=", "\x1b=", {altDown, alt(131), altUp}},
        {"Alt+t then a letter", "\x1btx", {altDown, alt(20), altUp, k("x")}},
        {"Esc Esc is Esc and then a sequence", "\x1b\x1b[A", {k("\x1b"), x(up)}},
        {"Esc then Enter", "\x1b\r", {k("\x1b"), k("\r")}},
    });
}

TEST(TerminalDecoderTest, LoneEscWaitsForTheTimeOut) {
    TerminalDecoder decoder;
    Events events;
    decoder.feed("\x1b", events);
    // The Esc must not be given early: if "[A" came next, the key would be Up, and an event
    // already appended could not be taken back.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(decoder.waiting());
    decoder.expire(events);
    EXPECT_EQ(describe(events), describe({k("\x1b")}));
    EXPECT_FALSE(decoder.waiting());

    events.clear();
    // Reuses the decoder, which also checks that the first time-out left nothing behind. After
    // expire() both bytes are Esc keys; the second must not be lost as the start of an unfinished
    // sequence.
    decoder.feed("\x1b\x1b", events);
    decoder.expire(events);
    EXPECT_EQ(describe(events), describe({k("\x1b"), k("\x1b")}));

    events.clear();
    // Esc O starts the cursor key mode sequences, such as "\x1bOA" for Up, so it too has to be
    // held. When nothing follows it is Alt and the letter O, scan code 24.
    decoder.feed("\x1bO", events);  // Alt+Shift+O, or the start of a sequence
    decoder.expire(events);
    EXPECT_EQ(describe(events), describe({altDown, alt(24), altUp}));
}

TEST(TerminalDecoderTest, SequenceSplitAcrossReadsIsDecodedWhole) {
    TerminalDecoder decoder;
    Events events;
    // The cuts fall after the Esc, after the introducer, inside a number, inside a mouse report
    // and between the two bytes of a UTF-8 character. The fifth read also ends one event and
    // starts another: "5M" completes the click while 0xc3 is held for the next read.
    decoder.feed("\x1b", events);
    decoder.feed("[", events);
    EXPECT_TRUE(decoder.waiting());
    decoder.feed("1", events);
    decoder.feed("5~", events);
    decoder.feed("\x1b[<0;10", events);
    decoder.feed(";5M\xc3", events);
    decoder.feed("\xa9", events);
    EXPECT_EQ(describe(events), describe({x(f(5)), m(5, 10, true), k("\x82")}));
    EXPECT_FALSE(decoder.waiting());
}

TEST(TerminalDecoderTest, UnfinishedSequenceIsDroppedAtTheTimeOut) {
    TerminalDecoder decoder;
    Events events;
    // The letter "a" would be a valid final byte for the held "\x1b[1;". If expire() kept those
    // bytes, the next key typed would be swallowed as the end of the sequence.
    decoder.feed("\x1b[1;", events);
    decoder.expire(events);
    decoder.feed("a", events);
    EXPECT_EQ(describe(events), describe({k("a")}));
}

// An Esc and a whole key's sequence right behind it, in one read or in two,
// are Esc and that key: nothing waits for the time-out.
TEST(TerminalDecoderTest, EscThenAWholeKeyIsEscAndThatKeyHoweverCloseTogether) {
    // The first Esc is settled by the second one: no key sequence starts with two, so the first is
    // a key and decoding begins again at the second. In "\x1b\x1b[97;3u" the rest is a with
    // modifier 3, that is 1 plus 2 for Alt, which gives the Alt frame around scan code 30.
    expectCases({
        {"Esc then F12", "\x1b\x1b[24~", {k("\x1b"), altDown, altUp}},
        {"Esc then Alt+f",
         "\x1b\x1b"
         "f",
         {k("\x1b"), altDown, alt(33), altUp}},
        {"Esc then F1 in cursor key mode", "\x1b\x1bOP", {k("\x1b"), x(f(1))}},
        {"Esc then F5", "\x1b\x1b[15~", {k("\x1b"), x(f(5))}},
        {"Esc then Linux console F1", "\x1b\x1b[[A", {k("\x1b"), x(f(1))}},
        {"Esc then a click", "\x1b\x1b[<0;3;4M", {k("\x1b"), m(4, 3, true)}},
        {"Esc then a kitty key", "\x1b\x1b[97;3u", {k("\x1b"), altDown, alt(30), altUp}},
        {"Esc twice then Up", "\x1b\x1b\x1b[A", {k("\x1b"), k("\x1b"), x(up)}},
        {"Esc then F12 then Esc then Alt+d",
         "\x1b\x1b[24~\x1b\x1b"
         "d",
         {k("\x1b"), altDown, altUp, k("\x1b"), altDown, alt(32), altUp}},
    });
    // The same input cut between reads. No expire() is called between the two feeds, which stands
    // for bytes that arrive within the time-out; with a call there, the third row would lose its
    // "\x1b[2" and give "4" and "~" as keys.
    const struct {
        const char* name;
        std::string first;
        std::string second;
        Events expected;
    } split[] = {
        {"Esc, then F12 in the next read", "\x1b", "\x1b[24~", {k("\x1b"), altDown, altUp}},
        {"Esc, then Alt+f in the next read",
         "\x1b",
         "\x1b"
         "f",
         {k("\x1b"), altDown, alt(33), altUp}},
        {"Esc and the start of F12, then its end", "\x1b\x1b[2", "4~", {k("\x1b"), altDown, altUp}},
    };
    for (const auto& c : split) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.first, events);
        decoder.feed(c.second, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
        EXPECT_FALSE(decoder.waiting()) << c.name;
    }
}

// Strings a terminal sends, in answer to a query or on its own: read whole
// and dropped, whatever they hold; the keys around them stay keys.
TEST(TerminalDecoderTest, TerminalStringsAreDroppedWhole) {
    // Run by its own loop rather than expectCases(), because waiting() is also false inside a
    // string and so would not show one left open; inString() has to be checked as well. In the
    // empty DCS the Esc comes right behind the introducer, and only the backslash after it tells
    // an ended string from Alt+Shift+P followed by another key.
    const std::vector<Case> cases = {
        {"OSC colour answer ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\", {}},
        {"OSC colour answer ended by BEL", "\x1b]10;rgb:ffff/ffff/ffff\a", {}},
        {"OSC palette answer", "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\", {}},
        {"DCS version answer", "\x1bP>|xterm(390)\x1b\\", {}},
        {"DCS capability answer", "\x1bP1+r626365=31\x1b\\", {}},
        {"DCS status answer", "\x1bP1$r0m\x1b\\", {}},
        {"APC", "\x1b_Gi=1;OK\x1b\\", {}},
        {"PM", "\x1b^private\x1b\\", {}},
        {"SOS", "\x1bXstart of string\x1b\\", {}},
        {"empty OSC", "\x1b]\a", {}},
        {"empty DCS", "\x1bP\x1b\\", {}},
        {"keys around it", "a\x1b]11;rgb:0000/0000/0000\x1b\\b", {k("a"), k("b")}},
        {"Enter and Tab inside are no keys", "\x1b]2;\r\t title\a\r", {k("\r")}},
        {"UTF-8 inside", "\x1b]2;caf\xc3\xa9\a", {}},
        {"Esc right after it",
         "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b\x1b[24~",
         {k("\x1b"), altDown, altUp}},
        {"F12 right after it", "\x1b]11;rgb:0000/0000/0000\a\x1b[24~", {altDown, altUp}},
        {"two strings", "\x1b]10;rgb:ffff/ffff/ffff\a\x1b]11;rgb:0000/0000/0000\a", {}},
    };
    for (const auto& c : cases) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.bytes, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
        EXPECT_FALSE(decoder.waiting()) << c.name;
        EXPECT_FALSE(decoder.inString()) << c.name;
    }
}

TEST(TerminalDecoderTest, TerminalStringSplitAcrossReadsIsDroppedWhole) {
    const std::string answer = "\x1b]11;rgb:0000/0000/0000\x1b\\";
    // Tries each cut that leaves both parts non-empty, 1 to 24 for these 25 bytes. The last one
    // falls inside the two-byte ST, between its Esc and its backslash.
    for (size_t cut = 1; cut < answer.size(); ++cut) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(answer.substr(0, cut), events);
        // After one or two bytes the input may still be a lone Esc, or Esc and "]", so the decoder
        // is not in a string yet. The third byte, the first "1", settles it.
        if (cut >= 3) {
            EXPECT_TRUE(decoder.inString()) << cut;
            EXPECT_FALSE(decoder.waiting()) << cut;  // no Esc time-out inside a string
        }
        // The "x" behind the end mark shows that the string stops exactly there: nothing of the
        // answer comes out as keys, and the key after it is not swallowed.
        decoder.feed(answer.substr(cut) + "x", events);
        EXPECT_EQ(describe(events), describe({k("x")})) << cut;
        EXPECT_FALSE(decoder.inString()) << cut;
    }
}

// A string without its end: it ends at the quiet time (the console calls
// expire()), at its length limit, or where an Esc that is not ST or a
// cancel (CAN, SUB) breaks it off; what follows is keys again.
TEST(TerminalDecoderTest, UnfinishedTerminalStringEndsAtTheQuietTimeItsLimitOrABreak) {
    // The limit counts the bytes after the two-byte introducer. With 4096 of them the string is
    // over and "x" is a key; with 4095 the BEL is still read as the end mark and gives no event.
    // An Esc that breaks a string off is not used up: it starts the next sequence, so "\x1b[A"
    // after the text is Up. CAN and SUB are also the bytes of Ctrl-X and Ctrl-Z, hence the keys
    // they give.
    const struct {
        const char* name;
        std::string beforeQuietTime;
        std::string afterQuietTime;
        Events expected;
    } cases[] = {
        {"the quiet time ends it", "\x1b]11;rgb:00", "\r", {k("\r")}},
        {"an unfinished ST at the quiet time is dropped", "\x1b]11;rgb:00\x1b", "x", {k("x")}},
        {"4096 bytes end it", "\x1b]" + std::string(4096, 'a') + "x\r", "", {k("x"), k("\r")}},
        {"4095 bytes do not", "\x1b]" + std::string(4095, 'a') + "\a\r", "", {k("\r")}},
        {"an Esc that is not ST breaks it off", "\x1b]11;rgb\x1b[A", "", {x(up)}},
        {"an Esc and an Alt letter after it",
         "\x1b]11\x1b"
         "f",
         "",
         {altDown, alt(33), altUp}},
        {"CAN cancels it and is a key", "\x1b]11;rgb\x18", "", {k("\x18")}},
        {"SUB cancels it and is a key",
         "\x1bPabc\x1a"
         "d",
         "",
         {k("\x1a"), k("d")}},
    };
    for (const auto& c : cases) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.beforeQuietTime, events);
        // Called for all rows, including those whose string has already ended; with nothing held
        // it must add no events. Rows with an empty second part then feed nothing.
        decoder.expire(events);
        EXPECT_FALSE(decoder.inString()) << c.name;
        decoder.feed(c.afterQuietTime, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
    }
}

// Alone, or with an Esc or a cancel after it, a string's introducer is the
// key it was before: Alt+Shift+P and Alt+Shift+X, or Esc and a character.
TEST(TerminalDecoderTest, StringIntroducerAloneIsAKey) {
    // P and X are letters and so have Alt scan codes, 25 and 45, while "]", "_" and "^" have none
    // and come out as Esc and the character. In the row with Up, the byte after the second Esc is
    // "[" and not a backslash, so no string was begun and the P was a key.
    const struct {
        const char* name;
        std::string bytes;
        Events expected;
    } cases[] = {
        {"Alt+Shift+P", "\x1bP", {altDown, alt(25), altUp}},
        {"Alt+Shift+X", "\x1bX", {altDown, alt(45), altUp}},
        {"Esc and ]", "\x1b]", {k("\x1b"), k("]")}},
        {"Esc and _", "\x1b_", {k("\x1b"), k("_")}},
        {"Esc and ^", "\x1b^", {k("\x1b"), k("^")}},
        {"Alt+Shift+P then Esc", "\x1bP\x1b", {altDown, alt(25), altUp, k("\x1b")}},
        {"Alt+Shift+P then Up", "\x1bP\x1b[A", {altDown, alt(25), altUp, x(up)}},
        {"Alt+Shift+P twice", "\x1bP\x1bP", {altDown, alt(25), altUp, altDown, alt(25), altUp}},
        {"Alt+Shift+X then Ctrl-X", "\x1bX\x18", {altDown, alt(45), altUp, k("\x18")}},
    };
    for (const auto& c : cases) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.bytes, events);
        // Checked before expire(), which would end a string and so hide that one had been started
        // by mistake.
        EXPECT_FALSE(decoder.inString()) << c.name;
        decoder.expire(events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
    }
}

// The first number holds the button in its low bits (0 left, 1 middle, 2 right), plus 4 for Shift,
// 32 for movement and 64 for the wheel; the final "M" is a press and "m" a release. Each report
// names one button, but an event tells the state of both, so the decoder has to remember them: a
// right press after a left press gives m(1, 1, true, true). Positions are clipped to 25 rows and
// 80 columns, so column 200, row 90 becomes m(25, 80, true).
TEST(TerminalDecoderTest, SgrMouse) {
    expectCases({
        {"left press", "\x1b[<0;10;5M", {m(5, 10, true)}},
        {"press and release in one read stay two events",
         "\x1b[<0;10;5M\x1b[<0;10;5m",
         {m(5, 10, true), m(5, 10, false)}},
        {"drag with the left button",
         "\x1b[<0;3;2M\x1b[<32;4;2M\x1b[<32;5;3M\x1b[<0;5;3m",
         {m(2, 3, true), m(2, 4, true), m(3, 5, true), m(3, 5, false)}},
        {"right button", "\x1b[<2;7;8M\x1b[<2;7;8m", {m(8, 7, false, true), m(8, 7, false)}},
        {"both buttons", "\x1b[<0;1;1M\x1b[<2;1;1M", {m(1, 1, true), m(1, 1, true, true)}},
        {"positions clipped to the screen", "\x1b[<0;200;90M", {m(25, 80, true)}},
        {"shift held still a press", "\x1b[<4;6;6M", {m(6, 6, true)}},
        {"wheel ignored", "\x1b[<64;1;1M\x1b[<65;1;1M", {}},
        {"middle button ignored", "\x1b[<1;1;1M", {}},
    });
}

TEST(TerminalDecoderTest, X10Mouse) {
    // Builds an X10 report: three raw bytes, each 32 plus its value, with no final byte. Button 3
    // is a release and does not say of which button. Column 150 becomes byte 182, which must be
    // read as a number and not as part of a UTF-8 character.
    auto report = [](int button, int column, int row) {
        return std::string("\x1b[M") + static_cast<char>(32 + button) +
               static_cast<char>(32 + column) + static_cast<char>(32 + row);
    };
    // In the last row the column byte is "[" (91, so column 59) and the row byte is "A" (65, so
    // row 33, clipped to 25). The three bytes must be taken by count and not examined as text; the
    // "a" after them checks that no more than three were used.
    expectCases({
        {"press", report(0, 10, 5), {m(5, 10, true)}},
        {"press then release",
         report(0, 10, 5) + report(3, 10, 5),
         {m(5, 10, true), m(5, 10, false)}},
        {"drag", report(0, 1, 2) + report(32, 2, 2), {m(2, 1, true), m(2, 2, true)}},
        {"right press", report(2, 80, 25), {m(25, 80, false, true)}},
        {"beyond the screen", report(0, 150, 60), {m(25, 80, true)}},
        {"coordinates that look like a sequence",
         report(0, '[' - 32, 'A' - 32) + "a",
         {m(25, 59, true), k("a")}},
    });
}

// Control codes are left out of pasted text, so a paste cannot press Enter or leave a screen. An
// Esc is dropped alone, and the printable bytes behind it stay: "\x1b[A" gives "[" and "A", and
// Esc with b gives b, not Alt+b. A pasted "\x1b[24~" shares its first three bytes with the end
// marker "\x1b[201~", so the decoder must compare further before it decides.
TEST(TerminalDecoderTest, PastedTextIsTypedTextOnly) {
    expectCases({
        {"text",
         "\x1b[200~446.0125\x1b[201~",
         {k("4"), k("4"), k("6"), k("."), k("0"), k("1"), k("2"), k("5")}},
        {"no shortcuts, no Enter, no Esc",
         "\x1b[200~a\x18\r\n\t\x1b"
         "b\x1b[201~",
         {k("a"), k("b")}},
        {"sequences are not keys",
         "\x1b[200~\x1b[A\x1b[24~\x1b[201~",
         {k("["), k("A"), k("["), k("2"), k("4"), k("~")}},
        {"UTF-8 inside", "\x1b[200~\xc3\xa9\x1b[201~", {k("\x82")}},
        {"keys again after the paste", "\x1b[200~a\x1b[201~\x1b[A", {k("a"), x(up)}},
    });
}

TEST(TerminalDecoderTest, PasteEndSplitAcrossReads) {
    TerminalDecoder decoder;
    Events events;
    decoder.feed("\x1b[200~x\x1b[2", events);
    EXPECT_FALSE(decoder.waiting());  // no time-out inside a paste
    // Ctrl-X is dropped inside a paste, so its arrival as a key shows that the end marker was
    // recognised from its two halves.
    decoder.feed("01~\x18", events);
    EXPECT_EQ(describe(events), describe({k("x"), k("\x18")}));
}

// Repeats 0 to 9, so that digits(15) is "012345678901234". The changing digits let a comparison
// notice keys that are lost or out of order, which a run of one character would not.
std::string digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
    return text;
}
// One key for each byte, so the text must be plain ASCII; a UTF-8 character would be split into
// wrong keys.
Events keysOf(const std::string& text) {
    Events events;
    for (char c : text) events.push_back(k(std::string(1, c)));
    return events;
}
// Takes the left list by value and appends to that copy, so neither operand is changed.
Events operator+(Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A paste gives at most the 15 keys that can wait; one without its end
// marker ends at the quiet time, when the console calls expire().
TEST(TerminalDecoderTest, PasteEndsAtItsLimitItsEndMarkerOrTheQuietTime) {
    // The last field is the expected cutPastes(). A paste counts as cut only when a 16th key
    // comes: exactly 15 give 0, while 100 or 40 give 1. In the row with a paste start alone, the
    // same "\x1b[24~" is the text "[24~" before the quiet time and F12 after it.
    struct PasteCase {
        const char* name;
        std::string beforeQuietTime;
        std::string afterQuietTime;
        Events expected;
        int cut;
    } cases[] = {
        {"a long paste gives its first 15 keys", "\x1b[200~" + digits(100) + "\x1b[201~\x1b[A", "",
         keysOf(digits(15)) + Events{x(up)}, 1},
        {"15 keys are a whole paste", "\x1b[200~" + digits(15) + "\x1b[201~", "",
         keysOf(digits(15)), 0},
        {"a paste start alone lasts until the quiet time", "\x1b[200~a\x18\x1b[24~", "\x1b[24~\x18",
         keysOf("a[24~") + Events{altDown, altUp, k("\x18")}, 0},
        {"an unfinished end marker at the quiet time is dropped", "\x1b[200~ab\x1b[20", "x",
         keysOf("abx"), 0},
        {"a cut paste without its end ends at the quiet time", "\x1b[200~" + digits(40), "\r",
         keysOf(digits(15)) + Events{k("\r")}, 1},
    };
    for (const PasteCase& c : cases) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.beforeQuietTime, events);
        decoder.expire(events);
        EXPECT_FALSE(decoder.pasting()) << c.name;
        decoder.feed(c.afterQuietTime, events);
        EXPECT_EQ(describe(events), describe(c.expected)) << c.name;
        EXPECT_EQ(decoder.cutPastes(), c.cut) << c.name;
    }
}

TEST(TerminalDecoderTest, APasteIsCutOnceAcrossReadsAndTheNextCountsAfresh) {
    TerminalDecoder decoder;
    Events events;
    decoder.feed("\x1b[200~", events);
    // Sends 1000 digits in reads of 10. The limit belongs to the paste and not to the read: the
    // first read gives 10 keys, the second 5 and the rest none, and all those reads count as one
    // cut.
    for (int read = 0; read < 100; ++read) decoder.feed(digits(10), events);
    EXPECT_TRUE(decoder.pasting());
    // The second paste begins in the same read that ends the first. All three of its keys are
    // expected, which needs the count of pasted keys to start again from zero.
    decoder.feed("\x1b[201~\x1b[200~abc\x1b[201~", events);
    EXPECT_EQ(describe(events), describe(keysOf(digits(15) + "abc")));
    EXPECT_EQ(decoder.cutPastes(), 1);
}

// The fields are code; modifiers:event; text, with event 1 a press, 2 a repeat and 3 a release.
// Modifiers are sent plus one, so 3 is Alt, and 129 is Num Lock. A letter pressed while Alt is
// already down gets no Alt frame of its own. Each Alt key is tracked separately, so releasing one
// of two gives no altUp. The final byte matters as much as the number: "\x1b[13u" is Enter, but
// "\x1b[13~" is F3.
TEST(TerminalDecoderTest, KittyKeyboardProtocol) {
    expectCases({
        {"Alt press and release", "\x1b[57443;3u\x1b[57443;1:3u", {altDown, altUp}},
        {"right Alt", "\x1b[57449;3u\x1b[57449;1:3u", {altDown, altUp}},
        {"Alt held while a letter is pressed",
         "\x1b[57443;3u\x1b[102;3u\x1b[102;3:3u\x1b[57443;1:3u",
         {altDown, alt(33), altUp}},
        {"Alt repeat is not a new press", "\x1b[57443;3u\x1b[57443;3:2u", {altDown}},
        {"both Alt keys, one released", "\x1b[57443;3u\x1b[57449;3u\x1b[57443;3:3u", {altDown}},
        {"letter with its text", "\x1b[97;;97u", {k("a")}},
        {"shifted letter with its text", "\x1b[97;2;65u", {k("A")}},
        {"shifted letter without text", "\x1b[97;2u", {k("A")}},
        {"release of a letter", "\x1b[97;1:3u", {}},
        {"repeat of a letter", "\x1b[97;1:2;97u", {k("a")}},
        {"Shift press is nothing", "\x1b[57441;2u\x1b[57441;1:3u", {}},
        {"Enter", "\x1b[13u", {k("\r")}},
        {"Esc without a time-out", "\x1b[27u", {k("\x1b")}},
        {"Tab", "\x1b[9u", {k("\t")}},
        {"Shift+Tab", "\x1b[9;2u", {x(backTab)}},
        {"Backspace", "\x1b[127u", {k("\b")}},
        {"Ctrl-X", "\x1b[120;5u", {k("\x18")}},
        {"Ctrl-Z", "\x1b[122;5u", {k("\x1a")}},
        {"F1", "\x1b[P", {x(f(1))}},
        {"F3", "\x1b[13~", {x(f(3))}},
        {"F3 release", "\x1b[13;1:3~", {}},
        {"Up press and release", "\x1b[A\x1b[1;1:3A", {x(up)}},
        {"F12 press and release", "\x1b[24~\x1b[24;1:3~", {altDown, altUp}},
        {"keypad Enter", "\x1b[57414u", {k("\r")}},
        {"keypad digit", "\x1b[57400;129;49u", {k("1")}},
        {"keypad Home", "\x1b[57423u", {x(home)}},
        {"Caps Lock is nothing", "\x1b[57358u", {}},
    });
}

TEST(TerminalDecoderTest, KittyAnswerIsSeenAndNotAKey) {
    TerminalDecoder decoder;
    Events events;
    // The "?" marks an answer instead of a key. The second answer, to the device attributes query,
    // comes from terminals without the protocol as well, so it must not set the flag by itself.
    decoder.feed("\x1b[?0u\x1b[?62;22c", events);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(decoder.kittyKeyboard());

    // Needs a new decoder, as the first one has already seen the protocol's answer.
    TerminalDecoder other;
    other.feed("\x1b[?62;22c", events);
    EXPECT_FALSE(other.kittyKeyboard());
}

// Only the first number after ">" counts, and it has to be 84 exactly; screen's 83 is the nearest
// miss. The answers must give no events either way, or a query would type keys into the program.
TEST(TerminalDecoderTest, TmuxsAttributesAnswerIsSeenAndNotAKey) {
    const struct {
        const char* answer;
        bool tmux;
    } cases[] = {
        {"\x1b[>84;0;0c", true},       // tmux
        {"\x1b[>83;40900;0c", false},  // screen
        {"\x1b[>41;380;0c", false},    // xterm
        {"\x1b[>1;7600;0c", false},    // a terminal of the VTE family
    };
    for (const auto& c : cases) {
        TerminalDecoder decoder;
        Events events;
        decoder.feed(c.answer, events);
        EXPECT_TRUE(events.empty()) << c.answer;
        EXPECT_EQ(decoder.tmuxAnswered(), c.tmux) << c.answer;
    }
}

TEST(TerminalDecoderTest, ConsoleAltStateFramesEscPrefixedKeys) {
    TerminalDecoder decoder;
    Events events;
    // Gives the altDown. While the console reports Alt as held, the Esc-prefixed f adds only its
    // scan code 33, since a frame of its own would end Alt while the key is still down.
    decoder.setConsoleAlt(true, events);
    decoder.feed(
        "\x1b"
        "f",
        events);  // Alt+F while Alt is still held
    // The console's state can be reported again unchanged; only a change gives an event.
    decoder.setConsoleAlt(true, events);
    decoder.feed("\x1b[24~", events);  // F12 while Alt is held adds nothing
    // Gives the altUp. After it the decoder must frame the next Esc-prefixed letter itself, so d
    // brings its own altDown and altUp around scan code 32.
    decoder.setConsoleAlt(false, events);
    decoder.feed(
        "\x1b"
        "d",
        events);  // Alt already released when the bytes are read
    EXPECT_EQ(describe(events), describe({altDown, alt(33), altUp, altDown, alt(32), altUp}));
}

}  // namespace
}  // namespace platform
