#include <gtest/gtest.h>

#include <climits>

#include "kit/headless_console.h"
#include "ui/toolkit.h"

namespace ui {
namespace {

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        // A desktop whose every cell differs from its neighbours, so that
        // anything restored to the wrong place shows.
        for (int r = 2; r <= 25; ++r) {
            tk.text_locate(r, 1);
            tk.text_colours(r % 7 + 1, r % 3);
            std::string line;
            for (int c = 1; c <= 80; ++c) line += static_cast<char>('A' + (r * 7 + c) % 26);
            tk.text_print(line);
        }
        desktop = tk.screen();
    }

    // A dialog window as the application opens them: 0 on 7, accent 15,
    // modal, single border.
    void open(int h, int r1, int c1, int r2, int c2, const std::string& title = "",
              int frame_kind = 1) {
        tk.window_create(h, r1, c1, r2, c2, 0, 7, 0, 7, 15, 0, 0, 0, -1, frame_kind, title);
    }

    std::string row(int r, int c1, int c2) { return testkit::screenText(tk.screen(), r, c1, c2); }
    int attr(int r, int c) { return tk.screen().at(r, c).attribute; }

    testkit::HeadlessConsole console;
    Toolkit tk{console};
    platform::ScreenImage desktop;
};

TEST_F(WindowTest, OpenDrawsFrameAndShadowAndCloseRestores) {
    EXPECT_EQ(tk.current_window(), -1);
    open(1, 5, 10, 8, 30, "DATA");
    EXPECT_EQ(tk.current_window(), 1);
    EXPECT_EQ(tk.window_width(1), 21);
    EXPECT_EQ(tk.window_height(1), 4);
    EXPECT_EQ(row(4, 9, 11), "\xDA\xC4\xC4");
    EXPECT_EQ(row(9, 29, 31), "\xC4\xC4\xD9");
    EXPECT_EQ(row(6, 9, 31), "\xB3" + std::string(21, ' ') + "\xB3");
    EXPECT_EQ(attr(6, 20), 0x70);
    // Title " DATA " centred on the top line in the accent colour.
    EXPECT_EQ(row(4, 17, 22), " DATA ");
    EXPECT_EQ(attr(4, 18), 0x7F);
    // Shadow: two columns right of the frame from row 5, and the row below.
    EXPECT_EQ(attr(5, 32), 0x08);
    EXPECT_EQ(attr(10, 33), 0x08);
    EXPECT_EQ(attr(10, 11), 0x08);
    EXPECT_NE(attr(10, 10), 0x08);
    EXPECT_NE(attr(4, 32), 0x08);
    EXPECT_EQ(row(5, 32, 33), std::string(1, desktop.at(5, 32).character) +
                                  static_cast<char>(desktop.at(5, 33).character));
    tk.window_destroy(1);
    EXPECT_EQ(tk.screen().cells, desktop.cells);
    EXPECT_EQ(tk.current_window(), 0);
    EXPECT_EQ(tk.window_width(1), 0);
}

TEST_F(WindowTest, DestroyingTheBottomWindowLeavesTheOthersAsTheyWere) {
    open(2, 6, 20, 14, 50);
    open(3, 9, 30, 18, 70);
    const platform::ScreenImage twoAndThree = tk.screen();
    tk.window_destroy(0);
    ASSERT_EQ(tk.screen().cells, desktop.cells);

    open(1, 4, 10, 12, 40);
    open(2, 6, 20, 14, 50);
    open(3, 9, 30, 18, 70);
    tk.window_destroy(1);
    EXPECT_EQ(tk.screen().cells, twoAndThree.cells);
    EXPECT_EQ(tk.current_window(), 3);
    EXPECT_EQ(attr(20, 40), 0x08);  // 3 carries the shadow
    EXPECT_EQ(tk.free_window_handle(), 1);
    tk.window_destroy(3);
    tk.window_destroy(2);
    EXPECT_EQ(tk.screen().cells, desktop.cells);
}

TEST_F(WindowTest, ShadowStripsAtTheScreenEdges) {
    open(1, 5, 60, 10, 79);  // interior to column 79: no right strip
    for (int r = 5; r <= 11; ++r) EXPECT_EQ(attr(r, 80), 0x70) << r;  // the frame itself
    EXPECT_EQ(attr(12, 61), 0x08);
    EXPECT_EQ(attr(12, 80), 0x08);
    EXPECT_NE(attr(12, 60), 0x08);
    tk.window_destroy(1);

    open(1, 5, 60, 10, 78);  // interior to column 78: column 80 only
    for (int r = 5; r <= 11; ++r) EXPECT_EQ(attr(r, 80), 0x08) << r;
    EXPECT_NE(attr(4, 80), 0x08);
    EXPECT_EQ(attr(12, 80), 0x08);
    tk.window_destroy(1);

    open(1, 14, 10, 24, 40);        // interior to row 24: no bottom strip
    EXPECT_EQ(attr(25, 20), 0x70);  // the bottom frame line
    EXPECT_EQ(attr(25, 42), 0x08);  // the right strip reaches row 25
    tk.window_destroy(1);
    EXPECT_EQ(tk.screen().cells, desktop.cells);
}

TEST_F(WindowTest, RectangleOutsideTheDesktopOpensNothing) {
    open(1, 5, 10, 8, 30);
    const platform::ScreenImage before = tk.screen();
    open(2, 2, 10, 8, 30);   // frame on row 1
    open(2, 5, 1, 8, 30);    // frame off column 1
    open(2, 5, 10, 8, 80);   // frame beyond column 80
    open(2, 5, 10, 25, 30);  // frame beyond row 25
    open(11, 5, 10, 8, 30);  // no such handle
    EXPECT_EQ(tk.screen(), before);
    EXPECT_EQ(tk.current_window(), 1);
    open(2, 8, 30, 5, 10);  // corners the other way round are taken
    EXPECT_EQ(tk.window_width(2), 21);
}

TEST_F(WindowTest, HandlesRunOutAfterTen) {
    for (int h = 1; h <= 10; ++h) {
        EXPECT_EQ(tk.free_window_handle(), h);
        open(h, 3 + h, 3 + h, 10 + h, 30 + h);
    }
    EXPECT_EQ(tk.free_window_handle(), 0);
    tk.window_destroy(4);
    EXPECT_EQ(tk.free_window_handle(), 4);
    tk.window_destroy(0);
    EXPECT_EQ(tk.screen().cells, desktop.cells);
}

TEST_F(WindowTest, ReopeningAnOpenHandleClosesItFirst) {
    open(1, 5, 10, 8, 30);
    open(1, 10, 20, 15, 60);
    EXPECT_EQ(tk.window_width(1), 41);
    tk.window_destroy(1);
    EXPECT_EQ(tk.screen().cells, desktop.cells);
}

TEST_F(WindowTest, FrameStylesAndMarks) {
    open(1, 5, 10, 8, 30, "", 2);
    EXPECT_EQ(row(4, 9, 10), "\xC9\xCD");
    EXPECT_EQ(row(9, 31, 31), "\xBC");
    tk.window_draw_rule(2);
    EXPECT_EQ(row(6, 9, 11), "\xCC\xCD\xCD");
    EXPECT_EQ(row(6, 31, 31), "\xB9");

    tk.window_create(2, 12, 10, 15, 30, 0, 7, 0, 7, 15, 1, 1, 0, 0, 1, "");
    EXPECT_EQ(row(11, 9, 11), "=\xB0\xB0");  // the move bar is the top edge

    open(3, 12, 40, 15, 60, "", 0);  // no border: spaces, and a plain line for rules
    EXPECT_EQ(row(11, 39, 61), std::string(23, ' '));
    tk.window_draw_rule(1);
    EXPECT_EQ(row(12, 39, 61), std::string(23, '\xC4'));
    tk.window_draw_rule(5);  // below the interior: nothing
    EXPECT_EQ(row(16, 39, 61), std::string(23, ' '));
}

TEST_F(WindowTest, FifteenCharacterTitleInSixteenColumns) {
    open(1, 5, 10, 8, 25, "ABCDEFGHIJKLMNOPQ");  // cut to 15
    EXPECT_EQ(row(4, 9, 26), "\xDA ABCDEFGHIJKLMNO\xBF");
}

TEST_F(WindowTest, WriteModeOneScrollsOnTheLastRow) {
    open(1, 5, 10, 7, 20);  // 3 rows of 11 columns
    tk.window_write_text(1, "first");
    tk.window_write_text(1, "second");
    EXPECT_EQ(row(7, 10, 20), std::string(11, ' '));
    tk.window_write_text(1, "third");  // on the last row: the interior moves up
    EXPECT_EQ(row(5, 10, 15), "second");
    EXPECT_EQ(row(6, 10, 14), "third");
    EXPECT_EQ(row(7, 9, 21), "\xB3" + std::string(11, ' ') + "\xB3");
    EXPECT_EQ(attr(7, 15), 0x70);  // the new line is blank in the fill background
    tk.window_write_text(1, "fourth line cut at the edge");
    EXPECT_EQ(row(5, 10, 14), "third");
    EXPECT_EQ(row(6, 9, 21),
              "\xB3"
              "fourth line"
              "\xB3");
}

TEST_F(WindowTest, ModeThreeBreaksAtSpaces) {
    open(1, 5, 10, 10, 15);  // 6 columns
    tk.window_write_text(3, "AAA BBB CCC");
    EXPECT_EQ(row(5, 10, 15), "AAA   ");
    EXPECT_EQ(row(6, 10, 15), "BBB   ");
    EXPECT_EQ(row(7, 10, 15), "CCC   ");
    tk.window_write_text(3, "ABCDEFGHIJ");  // no space: broken at the edge
    EXPECT_EQ(row(8, 10, 15), "ABCDEF");
    EXPECT_EQ(row(9, 10, 15), "GHIJ  ");
}

TEST_F(WindowTest, LongTextWrapsThroughToItsEnd) {
    open(1, 5, 10, 6, 15);  // 2 rows of 6 columns
    std::string text;
    for (int i = 10000; i < 30000; ++i) text += std::to_string(i) + " ";
    tk.window_write_text(-3, text);  // each number and its blank fill one line
    EXPECT_EQ(row(5, 10, 15), "29998 ");
    EXPECT_EQ(row(6, 10, 15), "29999 ");
    tk.window_write_text(-2, std::string(60001, 'x') + "END");  // from column 7: a new line first
    EXPECT_EQ(row(5, 10, 15), "xxxxxx");
    EXPECT_EQ(row(6, 10, 15), "xEND  ");
}

TEST_F(WindowTest, PrintPositionAfterEachMode) {
    open(1, 5, 10, 12, 19);  // 10 columns
    tk.window_set_cursor(1, 3);
    tk.window_write_text(-1, "abc");
    tk.window_write_text(-1, "defghijkl");  // room for 5, position capped at 11
    EXPECT_EQ(row(5, 10, 19), "  abcdefgh");
    tk.window_write_text(-1, "x");  // no room left
    EXPECT_EQ(row(5, 10, 19), "  abcdefgh");

    tk.window_set_cursor(2, 4);
    tk.window_write_text(2, "12345678901234");  // breaks anywhere
    EXPECT_EQ(row(6, 13, 19), "1234567");
    EXPECT_EQ(row(7, 10, 19), "8901234   ");
    tk.window_write_text(-2, "zz");  // mode 2 kept the column at 1
    EXPECT_EQ(row(8, 10, 11), "zz");
    tk.window_write_text(-1, "y");
    EXPECT_EQ(row(8, 12, 12), "y");

    tk.window_set_cursor(1, 1);
    tk.window_write_text(7, "never");
    EXPECT_EQ(row(5, 10, 12), "  a");
}

TEST_F(WindowTest, ModeFourCentres) {
    open(1, 5, 10, 9, 19);            // 10 columns from 10
    tk.window_write_text(4, "abcd");  // 9 + 5 - 2 = 12
    EXPECT_EQ(row(5, 10, 19), "  abcd    ");
    tk.window_write_text(4, "abc");  // 9 + 5 - 1.5 = 12.5, to 12
    EXPECT_EQ(row(6, 10, 19), "  abc     ");
    tk.window_write_text(4, "0123456789");  // full width: from the left edge
    EXPECT_EQ(row(7, 10, 19), "0123456789");
    tk.window_write_text(4, "0123456789AB");
    EXPECT_EQ(row(8, 10, 20), "0123456789\xB3");
}

TEST_F(WindowTest, BoxInsideTheWindowUsesTheFillColours) {
    tk.window_create(1, 5, 10, 12, 40, 0, 7, 14, 1, 15, 0, 0, 0, -1, 1, "");
    tk.window_draw_box(2, 3, 5, 8);
    EXPECT_EQ(row(6, 12, 17), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(row(9, 12, 17), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(attr(6, 12), 0x1E);
}

TEST_F(WindowTest, ExtremeCoordinatesDrawNothingOutsideTheScreen) {
    open(1, 5, 10, 8, 30);
    const platform::ScreenImage before = tk.screen();
    const int far[] = {INT_MIN, -40000, 40000, INT_MAX};
    for (int v : far) {
        tk.window_draw_box(v, 1, 3, 5);
        tk.window_draw_box(1, 1, v, v);
        tk.window_draw_rule(v);
        for (int mode : {-4, -3, -2, -1, 1, 2, 3, 4}) {
            tk.window_set_cursor(v, 1);
            tk.window_write_text(mode, "text");
        }
        for (int mode : {-1, 1}) {
            tk.window_set_cursor(2, v);
            tk.window_write_text(mode, "text");
        }
        EXPECT_EQ(tk.screen(), before) << v;
    }
}

TEST_F(WindowTest, DialogWindowIsTheStandardModalWindow) {
    open(1, 5, 10, 8, 30);
    const platform::ScreenImage full = tk.screen();
    tk.window_destroy(1);
    tk.window_create_dialog(1, 5, 10, 8, 30);
    EXPECT_EQ(tk.screen().cells, full.cells);
    EXPECT_EQ(tk.current_window(), 1);

    // Modal: the dialog loop reads the keyboard, not through the menu bar.
    int menuReads = 0;
    tk.set_menubar_reader([&] {
        ++menuReads;
        return tk.keyboard_read();
    });
    console.pressKey("\x1b");
    tk.dialog_wait_event(0, 0, FieldKind::NoTyping, 0);
    EXPECT_EQ(tk.dialog_event_info(EventInfo::Code), DialogEvent::Esc);
    EXPECT_EQ(menuReads, 0);
}

}  // namespace
}  // namespace ui
