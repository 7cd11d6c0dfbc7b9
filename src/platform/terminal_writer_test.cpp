/*
 * Tests the writer's bytes in two ways: small updates are compared with exact strings, and larger
 * ones are replayed in a model terminal whose cells are then compared with the wanted image. A
 * test string begins with an absolute move and both colours where the writer starts from a fresh
 * TerminalState, which knows neither cursor nor colours. In the replays the writer's state and the
 * model must see the same bytes in the same order, beginning with a full redraw, since the model's
 * cells start with colours that match no image.
 */
#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

// The defaults: sixteen colours, UTF-8, the cursor shape sequence sent, and blanks written rather
// than erased.
const TerminalStyle utf8Style;

// A blue desktop with a grey list whose row `highlightedRow` is highlighted.
ScreenImage listScreen(int highlightedRow) {
    ScreenImage image;
    for (auto& cell : image.cells) cell = {' ', 0x17};
    for (int row = 3; row <= 8; ++row) {
        for (int column = 10; column <= 19; ++column) {
            // Each row has its own letter, so a test string shows which row was written: row 3 is
            // all D, row 5 all F.
            image.at(row, column) = {static_cast<uint8_t>('A' + row), 0x70};
        }
    }
    // Only the attribute changes, so moving the highlight leaves the letters alone. The row has to
    // be one of 3 to 8 to fall on the list.
    for (int column = 10; column <= 19; ++column) image.at(highlightedRow, column).attribute = 0x07;
    return image;
}

// A terminal without autowrap that takes what the writer sends: absolute and
// relative cursor moves, carriage return, line feed, backspace, colours (or,
// without them, bold and reverse video), clearing, erasing characters where
// the style has it, and UTF-8 text. Anything else fails the test.
class TestTerminal {
  public:
    // What one cell shows, with colours already turned back into PC numbers (0 to 15) so that they
    // compare directly with the halves of an attribute.
    struct Shown {
        char32_t character = ' ';
        int foreground = -1;  // -1: cleared, never written
        int background = -1;
    };

    // The style's utf8 is not looked at: text is decoded as UTF-8 and compared with
    // cp437ToUnicode, so only styles with UTF-8 can be replayed here.
    explicit TestTerminal(const TerminalStyle& style)
        : eightColours_(style.eightColours), monochrome_(!style.colours), style_(style) {}

    // Each branch moves i past what it consumed. A failed ASSERT ends only this call and drops the
    // remaining bytes; the calling test goes on until it looks at the failure itself.
    void take(std::string_view bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1b) {
                i = sequence(bytes, i);
            } else if (c == '\r') {
                column_ = 1, ++i;
            } else if (c == '\n') {
                ASSERT_LT(row_, screenRows) << "line feed on the last row scrolls";
                // The column stays, as the writer counts on when it uses a line feed as a move
                // straight down.
                ++row_, ++i;
            } else if (c == '\b') {
                column_ = std::max(1, column_ - 1), ++i;
            } else {
                ASSERT_GE(c, 0x20u) << "control byte " << int(c);
                i = text(bytes, i);
            }
        }
    }

    // Fails unless every cell shows `image`'s and a shown cursor is there.
    void expectShows(const ScreenImage& image, const std::string& when) const {
        for (int row = 1; row <= screenRows; ++row) {
            for (int column = 1; column <= screenColumns; ++column) {
                const Cell& cell = image.at(row, column);
                // Rows and columns count from 1, the vector from 0: with 80 columns, row 2 column
                // 1 is index 80.
                const Shown& shown = cells_[(row - 1) * screenColumns + column - 1];
                int foreground = cell.attribute & 15;
                // Eight colours lose the bright bit of the background: 0xc1 has background 12,
                // which is expected as 4.
                int background = eightColours_ ? cell.attribute >> 4 & 7 : cell.attribute >> 4;
                if (monochrome_) {  // bold, and reverse video
                    // The model's foreground stays 7 without colours and bold adds 8, so plain is
                    // 7 and bold is 15.
                    foreground = foreground > 7 ? 15 : 7;
                    background = background != 0 ? 1 : 0;
                }
                // The foreground is compared for blanks too, though it cannot be seen, so an
                // erased run needs its whole attribute set first. The first wrong cell ends the
                // check, which keeps one mistake from filling the log.
                if (shown.character != cp437ToUnicode(cell.character) ||
                    shown.foreground != foreground || shown.background != background) {
                    ADD_FAILURE() << when << ": cell " << row << "," << column;
                    return;
                }
            }
        }
        EXPECT_EQ(cursorVisible_, image.cursorVisible) << when;
        // A hidden cursor may be wherever the last cell left it. The image's position must lie on
        // the screen, since the writer clamps it and this comparison does not.
        if (image.cursorVisible) {
            EXPECT_EQ(row_, image.cursorRow) << when;
            EXPECT_EQ(column_, image.cursorColumn) << when;
        }
    }

  private:
    // Carries out the sequence that starts at i and returns the index after its final byte. It
    // uses EXPECT because a fatal assertion can't stand in a function that returns a value.
    size_t sequence(std::string_view bytes, size_t i) {
        EXPECT_EQ(bytes.substr(i, 2), "\x1b[");
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        EXPECT_LT(end, bytes.size()) << "unfinished sequence";
        const std::string params(bytes.substr(i + 2, end - i - 2));
        const char final = bytes[end];
        std::vector<int> n;
        // Private parameters such as ?25 and those with a space are matched as text below and
        // would not parse as numbers.
        if (!params.empty() && params[0] != '?' && params.find(' ') == std::string::npos) {
            size_t start = 0;
            for (;;) {
                const size_t semi = params.find(';', start);
                // The leading 0 turns an empty parameter into 0 instead of making stoi throw. For
                // the last one semi is npos, and substr stops at the end of the string.
                n.push_back(std::stoi("0" + params.substr(start, semi - start)));
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
        }
        // A count left out means 1, which the writer relies on: it sends ESC [ C to move one
        // column.
        const int count = n.empty() || n[0] == 0 ? 1 : n[0];
        if (params == "?25") {
            cursorVisible_ = final == 'h';
        } else if (params == "4 " && final == 'q') {
        } else if (final == 'J' && params == "2") {
            // Cleared cells get colour -1, so a full redraw passes only if it writes every cell
            // afterwards, blanks included.
            for (auto& cell : cells_) cell = Shown{};
        } else if (final == 'H') {
            row_ = count;
            column_ = n.size() > 1 && n[1] > 0 ? n[1] : 1;
        } else if (final == 'A') {
            // Relative moves are not clamped here, although real terminals stop at the edge, so
            // that a move that goes too far is caught by the check at the end.
            row_ -= count;
        } else if (final == 'B') {
            row_ += count;
        } else if (final == 'C') {
            column_ += count;
        } else if (final == 'D') {
            column_ -= count;
        } else if (final == 'm') {
            colours(n);
        } else if (final == 'X' && style_.eraseCharacters) {
            // Erasing stops at the last column and leaves the cursor where it was. The cells take
            // the current foreground and bold as well, to match the attribute the writer set
            // before the erase.
            for (int c = column_; c < column_ + count && c <= screenColumns; ++c)
                cells_[(row_ - 1) * screenColumns + c - 1] = {' ', foreground_ | (bold_ ? 8 : 0),
                                                              background_};
        } else {
            ADD_FAILURE() << "unexpected sequence " << params << final;
        }
        EXPECT_TRUE(row_ >= 1 && row_ <= screenRows && column_ >= 1 && column_ <= screenColumns)
            << "cursor moved off the screen to " << row_ << "," << column_;
        return end + 1;
    }

    // Applies the parameters from left to right, so a reset has to come first. With eight colours,
    // 0;1;33;44 resets, sets bold, makes the foreground 6 and the background 1; with bold the cell
    // shows 14 on 1, which is attribute 0x1e.
    void colours(const std::vector<int>& params) {
        for (int p : params) {
            if (p == 0) {
                foreground_ = 7, background_ = 0, bold_ = false;
            } else if (p == 1 && (eightColours_ || monochrome_)) {
                // With sixteen colours a 1 counts as a failure, since bright colours then have
                // codes of their own (90 to 97).
                bold_ = true;
            } else if (p == 7 && monochrome_) {
                background_ = 1;  // reverse video
            } else if (monochrome_) {
                // Tested before the colour ranges, so that any colour code fails on a terminal
                // without colours.
                ADD_FAILURE() << "colour " << p << " without colours";
            } else if (p >= 30 && p <= 37) {
                foreground_ = pcColour(p - 30);
            } else if (p >= 40 && p <= 47) {
                background_ = pcColour(p - 40);
            } else if (p >= 90 && p <= 97 && !eightColours_) {
                foreground_ = pcColour(p - 90) + 8;
            } else if (p >= 100 && p <= 107 && !eightColours_) {
                background_ = pcColour(p - 100) + 8;
            } else {
                ADD_FAILURE() << "unexpected colour " << p;
            }
        }
    }

    // Swaps the lowest and the highest of the three bits, so 1 becomes 4 and 3 becomes 6. Swapping
    // twice gives the number back, which is why this has the same form as the writer's own
    // conversion.
    static int pcColour(int ansi) { return (ansi & 1) << 2 | (ansi & 2) | (ansi & 4) >> 2; }

    // Decodes one character of up to three bytes, the most the writer sends, and returns the index
    // after it. The bytes e2 94 80 give 2, then 0x94, then 0x2500. The character must be complete
    // in `bytes`.
    size_t text(std::string_view bytes, size_t i) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : 3;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1f : lead & 0x0f;
        for (size_t k = 1; k < length; ++k) c = c << 6 | (bytes[i + k] & 0x3f);
        Shown& cell = cells_[(row_ - 1) * screenColumns + column_ - 1];
        cell = {c, foreground_ | (bold_ ? 8 : 0), background_};
        if (column_ < screenColumns) ++column_;  // no autowrap: the last column is overwritten
        return i + length;
    }

    bool eightColours_;
    bool monochrome_;
    TerminalStyle style_;
    std::vector<Shown> cells_ = std::vector<Shown>(screenRows * screenColumns);
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    // Kept apart from foreground_ because bold outlasts a change of colour and ends only with a
    // reset: after 1;37 a lone 31 shows as 12, not 4.
    bool bold_ = false;
    bool cursorVisible_ = true;
};

TEST(TerminalWriterTest, SameImageCostsNothing) {
    ScreenImage image = listScreen(5);
    TerminalState terminal;
    // Even an unknown terminal state costs nothing: no cell differs and the cursor is hidden in
    // both images.
    EXPECT_EQ(screenUpdate(&image, image, utf8Style, terminal), "");
}

TEST(TerminalWriterTest, MovingAHighlightRewritesOnlyTheTwoLines) {
    TerminalState terminal;
    ScreenImage before = listScreen(5);
    ScreenImage after = listScreen(6);
    // Ten letters leave the cursor in column 20. Line feed and ESC [10D take 6 bytes, the absolute
    // move 7. A carriage return and ESC [9C would be as long as ESC [10D, and the writer prefers
    // the relative move on a tie.
    EXPECT_EQ(screenUpdate(&before, after, utf8Style, terminal),
              "\x1b[5;10H\x1b[30;47mFFFFFFFFFF"
              "\n\x1b[10D\x1b[37;40mGGGGGGGGGG");
    // The next move starts from the cursor and colours this one left.
    EXPECT_EQ(screenUpdate(&after, listScreen(7), utf8Style, terminal),
              "\x1b[10D\x1b[30;47mGGGGGGGGGG"
              "\n\x1b[10D\x1b[37;40mHHHHHHHHHH");
}

TEST(TerminalWriterTest, OnlyTheColourThatChangesIsSent) {
    ScreenImage before;
    ScreenImage after;
    after.at(1, 1) = {'a', 0x17};  // grey on blue
    after.at(1, 2) = {'b', 0x1e};  // yellow on blue: the foreground only
    after.at(1, 3) = {'c', 0x4e};  // yellow on red: the background only
    after.at(1, 4) = {'d', 0x4e};  // the same: nothing
    TerminalState terminal;
    EXPECT_EQ(screenUpdate(&before, after, utf8Style, terminal),
              "\x1b[1H\x1b[37;44ma\x1b[93mb\x1b[41mcd");
    // From b to c the foreground stays bright, so bold can stay on and the background code is
    // enough.
    TerminalStyle eight;
    eight.eightColours = true;
    terminal = TerminalState{};  // bold comes and goes with a reset, which needs both colours again
    EXPECT_EQ(screenUpdate(&before, after, eight, terminal),
              "\x1b[1H\x1b[0;37;44ma\x1b[0;1;33;44mb\x1b[41mcd");
}

TEST(TerminalWriterTest, NearbyChangesShareOneRunAndFarOnesDoNot) {
    ScreenImage before;
    ScreenImage after;
    after.at(2, 1).character = 'a';
    after.at(2, 5).character = 'b';  // three unchanged blanks between: written again
    after.at(2, 30).character = 'c';
    after.at(2, 33).character = 0xc4;  // two unchanged blanks: cheaper than moving
    after.at(2, 36).character = 'd';   // two box lines between (three bytes each): moved over
    after.at(2, 34).character = 0xc4;
    after.at(2, 35).character = 0xc4;
    before.at(2, 34).character = 0xc4;
    before.at(2, 35).character = 0xc4;
    TerminalState terminal;
    // Between a and b, three blanks beat the four bytes of ESC [3C. Before d the gap is only two
    // cells, but rewriting two box lines takes six bytes against four for the move.
    EXPECT_EQ(screenUpdate(&before, after, utf8Style, terminal),
              "\x1b[2H\x1b[37;40ma   b\x1b[24Cc  \u2500\x1b[2Cd");
}

TEST(TerminalWriterTest, ColoursSwapRedAndBlueAndUseBrightCodes) {
    struct Case {
        uint8_t attribute;
        const char* sixteen;
        const char* eight;
    } cases[] = {
        {0x07, "\x1b[37;40m", "\x1b[0;37;40m"},     // grey on black
        {0x17, "\x1b[37;44m", "\x1b[0;37;44m"},     // grey on blue
        {0x1e, "\x1b[93;44m", "\x1b[0;1;33;44m"},   // yellow on blue
        {0x4f, "\x1b[97;41m", "\x1b[0;1;37;41m"},   // bright white on red
        {0x70, "\x1b[30;47m", "\x1b[0;30;47m"},     // black on grey
        {0x08, "\x1b[90;40m", "\x1b[0;1;30;40m"},   // dark grey
        {0xc1, "\x1b[34;101m", "\x1b[0;34;41m"},    // blue on light red
        {0x36, "\x1b[33;46m", "\x1b[0;33;46m"},     // brown on cyan
        {0x9c, "\x1b[91;104m", "\x1b[0;1;31;44m"},  // light red on light blue
        {0x25, "\x1b[35;42m", "\x1b[0;35;42m"},     // magenta on green
    };
    // For 0x9c the foreground 12 is bright red, 91, and the background 9 is bright blue, 104. With
    // eight colours these become bold with 31, and 44. The int casts make a failure print the
    // attribute as a number, not as a character.
    for (const auto& c : cases) {
        EXPECT_EQ(colourSequence(c.attribute, false), c.sixteen) << int(c.attribute);
        EXPECT_EQ(colourSequence(c.attribute, true), c.eight) << int(c.attribute);
    }
}

TEST(TerminalWriterTest, FrameCharactersAsUtf8OrAsciiStandIns) {
    ScreenImage before;
    ScreenImage after;
    const uint8_t frame[] = {218, 196, 191, 179, 175, 176};
    for (int i = 0; i < 6; ++i) after.at(3, 1 + i).character = frame[i];
    TerminalState terminal;
    EXPECT_EQ(screenUpdate(&before, after, utf8Style, terminal),
              "\x1b[3H\x1b[37;40m\u250C\u2500\u2510\u2502\u00BB\u2591");
    TerminalStyle ascii;
    ascii.utf8 = false;
    // The same change is drawn again as on another terminal; with the old state, the move would
    // start from column 7 and the colours would be left out.
    terminal = TerminalState{};
    EXPECT_EQ(screenUpdate(&before, after, ascii, terminal), "\x1b[3H\x1b[37;40m+-+|>:");
}

TEST(TerminalWriterTest, FullRedrawClearsAndDrawsEveryRow) {
    ScreenImage image = listScreen(5);
    TerminalState terminal{12, 40, 7, 0};  // whatever was known before does not count
    std::string bytes = screenUpdate(nullptr, image, utf8Style, terminal);
    // A search backwards from position 0 can match only there, so this tests the beginning of the
    // string.
    EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J\x1b[1H", 0), 0u);
    EXPECT_NE(bytes.find("\x1b[30;47mEEEEEEEEEE"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "\x1b[?25l");  // the cursor hidden
    TestTerminal shown(utf8Style);
    // Leaves text and colours behind that would show up if the redraw did not clear and reset.
    shown.take("\x1b[2;2H\x1b[31;45mjunk");
    shown.take(bytes);
    shown.expectShows(image, "after a full redraw");
}

TEST(TerminalWriterTest, CursorIsShownMovedAndHidden) {
    ScreenImage hidden;
    ScreenImage shown = hidden;
    shown.cursorVisible = true;
    shown.cursorRow = 7;
    shown.cursorColumn = 12;
    TerminalState terminal;
    EXPECT_EQ(screenUpdate(&hidden, shown, utf8Style, terminal), "\x1b[7;12H\x1b[4 q\x1b[?25h");

    ScreenImage moved = shown;
    moved.cursorColumn = 13;
    EXPECT_EQ(screenUpdate(&shown, moved, utf8Style, terminal), "\x1b[C");

    ScreenImage typed = moved;  // a character typed: the cursor is already after it
    typed.at(7, 12).character = 'x';
    // The colours are sent here because no cell has been written before, only the cursor moved.
    // Writing x brings the cursor back to column 13, where it is wanted, so no move follows.
    EXPECT_EQ(screenUpdate(&moved, typed, utf8Style, terminal), "\b\x1b[37;40mx");

    EXPECT_EQ(screenUpdate(&typed, hidden, utf8Style, terminal), "\b \x1b[?25l");

    TerminalStyle noShape;
    noShape.cursorShape = false;
    terminal = TerminalState{};
    EXPECT_EQ(screenUpdate(&hidden, shown, noShape, terminal), "\x1b[7;12H\x1b[?25h");
}

TEST(TerminalWriterTest, WithoutColoursBrightIsBoldAndBackgroundsAreReverse) {
    ScreenImage before;
    ScreenImage after;
    after.at(1, 1) = {'a', 0x07};  // grey on black: plain
    after.at(1, 2) = {'b', 0x0f};  // white on black: bold
    after.at(1, 3) = {'c', 0x70};  // black on grey: reverse
    after.at(1, 4) = {'d', 0x17};  // grey on blue: the same to the terminal
    after.at(1, 5) = {'e', 0x1e};  // yellow on blue: bold and reverse
    TerminalStyle monochrome;
    monochrome.colours = false;
    TerminalState terminal;
    // Every change begins with 0 because bold and reverse video are ended by a reset, not one by
    // one.
    EXPECT_EQ(screenUpdate(&before, after, monochrome, terminal),
              "\x1b[1H\x1b[0ma\x1b[0;1mb\x1b[0;7mcd\x1b[0;1;7me");
}

TEST(TerminalWriterTest, LongRunsOfBlanksAreErasedWhereTheTerminalErasesInColour) {
    ScreenImage before;
    ScreenImage after;
    // Erasing thirty blanks and moving over them takes 5 + 5 bytes. The erase leaves the cursor in
    // column 1, so the move is sent only when x is due in column 31.
    for (int column = 1; column <= 30; ++column) after.at(2, column) = {' ', 0x17};
    after.at(2, 31).character = 'x';
    for (int column = 41; column <= 48; ++column) after.at(2, column) = {' ', 0x17};
    TerminalStyle erasing;
    erasing.eraseCharacters = true;
    TerminalState terminal;
    // Thirty blanks erased and the cursor moved over them; eight written, as
    // erasing them and moving over them would cost as much.
    EXPECT_EQ(screenUpdate(&before, after, erasing, terminal),
              "\x1b[2H\x1b[37;44m\x1b[30X\x1b[30C\x1b[40mx\x1b[9C\x1b[44m        ");
    terminal = TerminalState{};
    const std::string written = screenUpdate(&before, after, utf8Style, terminal);
    EXPECT_EQ(written.find("\x1b[30X"), std::string::npos);
    EXPECT_NE(written.find(std::string(30, ' ')), std::string::npos);

    const ScreenImage desktop = listScreen(5);  // blue blanks around a list
    // Both calls may share this state, in whichever order they are evaluated, since a full redraw
    // starts by resetting it.
    TerminalState full;
    EXPECT_LT(screenUpdate(nullptr, desktop, erasing, full).size(),
              screenUpdate(nullptr, desktop, utf8Style, full).size() / 4);
}

// Screens that change in many small ways, one after the other, as the
// terminal sees them: each update must leave it showing the wanted image,
// however the writer chose to move and colour.
TEST(TerminalWriterTest, UpdatesBringTheTerminalToTheWantedImage) {
    const struct {
        const char* name;
        bool colours;
        bool eightColours;
        bool eraseCharacters;
    } styles[] = {
        {"16 colours", true, false, false},         {"8 colours", true, true, false},
        {"16 colours, erasing", true, false, true}, {"8 colours, erasing", true, true, true},
        {"no colours", false, false, false},
    };
    for (const auto& s : styles) {
        TerminalStyle style;
        style.colours = s.colours;
        style.eightColours = s.eightColours;
        style.eraseCharacters = s.eraseCharacters;
        // The generator is made anew with the same seed, so each style gets the same series of
        // images.
        std::mt19937 random(7);
        auto pick = [&random](int from, int to) {
            return std::uniform_int_distribution<int>(from, to)(random);
        };
        TestTerminal shown(style);
        TerminalState terminal;
        ScreenImage image = listScreen(5);
        shown.take(screenUpdate(nullptr, image, style, terminal));
        shown.expectShows(image, "first frame");
        for (int step = 1; step <= 300; ++step) {
            ScreenImage next = image;
            const int changes = pick(1, 12);
            for (int i = 0; i < changes; ++i) {
                const int row = pick(1, screenRows);
                // One change in four starts in the last three columns, where the writer has to
                // treat the cursor's column as unknown after the last cell.
                const int column =
                    pick(0, 3) == 0 ? screenColumns - pick(0, 2) : pick(1, screenColumns);
                const int length = pick(0, 4) == 0 ? pick(10, 40) : pick(1, 6);
                const uint8_t attribute = static_cast<uint8_t>(pick(0, 255));
                for (int c = column; c < column + length && c <= screenColumns; ++c) {
                    Cell& cell = next.at(row, c);
                    // About half of the cells keep their old attribute, which breaks the change
                    // into short runs with unchanged cells between them.
                    cell.attribute = pick(0, 1) ? attribute : cell.attribute;
                    if (pick(0, 1)) {
                        const int kind = pick(0, 3);  // blanks, for the runs that may be erased
                        // A quarter are blanks, a quarter shades, box lines and blocks, which take
                        // three bytes each in UTF-8, and half printable ASCII, so that rewriting a
                        // gap is sometimes shorter than moving and sometimes not.
                        cell.character = static_cast<uint8_t>(kind == 0   ? ' '
                                                              : kind == 1 ? pick(176, 223)
                                                                          : pick(32, 126));
                    }
                }
            }
            next.cursorVisible = pick(0, 2) == 0;
            next.cursorRow = pick(1, screenRows);
            next.cursorColumn = pick(0, 3) == 0 ? screenColumns : pick(1, screenColumns);
            const bool full = step % 50 == 0;  // as after a resize
            shown.take(screenUpdate(full ? nullptr : &image, next, style, terminal));
            shown.expectShows(next, "step " + std::to_string(step) + ", " + s.name);
            // Once the model and the image differ, later steps would mostly repeat the same
            // failure.
            if (::testing::Test::HasFailure()) return;
            // The next update is worked out from what the terminal now shows, so this has to
            // follow each step.
            image = next;
        }
    }
}

}  // namespace
}  // namespace platform
