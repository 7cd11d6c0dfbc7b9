#include "app/common_data/common_data_dialog.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kit/headless_console.h"
#include "kit/screen_text.h"
#include "kit/test_app.h"
#include "ui/keys.h"

namespace app {
namespace {

// Code page 437 frame characters.
constexpr char topLeft = '\xDA', topRight = '\xBF', bottomLeft = '\xC0', bottomRight = '\xD9';
constexpr char horizontal = '\xC4', vertical = '\xB3', ruleLeft = '\xC3', ruleRight = '\xB4';

// A row of a framed window: `left`, `width` interior cells of `fill` with the
// texts placed at their interior columns, `right`.
std::string framed(int width, std::vector<std::pair<int, std::string>> texts, char left = vertical,
                   char right = vertical, char fill = ' ') {
    std::string interior(width, fill);
    for (const auto& [col, text] : texts) interior.replace(col - 1, text.size(), text);
    return left + interior + right;
}

std::string text(const platform::ScreenImage& s, int row, int col1, int col2) {
    return testkit::screenText(s, row, col1, col2);
}

// Attributes as letters: '.' black on white (the dialogs' colours), '#'
// white on black (swapped: the current field), '*' bright white on white
// (the accent of the default button), '?' anything else.
std::string attributes(const platform::ScreenImage& s, int row, int col1, int col2) {
    std::string t;
    for (int c = col1; c <= col2; ++c) {
        switch (s.at(row, c).attribute) {
            case 0x70:
                t += '.';
                break;
            case 0x07:
                t += '#';
                break;
            case 0x7F:
                t += '*';
                break;
            default:
                t += '?';
                break;
        }
    }
    return t;
}

std::string repeat(int n, char c) {
    return std::string(n, c);
}

const std::string plus = "+", minus = "-", space = " ", enter = ui::keyEnter, esc = ui::keyEsc,
                  tab = ui::keyTab, shiftTab = ui::keyShiftTab, up = ui::keyUp, down = ui::keyDown,
                  right = ui::keyRight;

// The dialogs reach no printer and no serial port.
class CommonDataDialogTest : public testing::Test, protected testkit::TestApp {
  protected:
    CommonDataDialogTest() { tk.toolkit_reset(); }

    radio::CommonData& common() { return app.radio.common; }

    void keys(std::initializer_list<std::string> list) {
        for (const std::string& k : list) console.pressKey(k);
    }

    // Runs a dialog over the scripted input. True when it ended; false when
    // it was still waiting for the user when the script ran out, so that
    // shown() is the dialog as it stands.
    bool run(void (*dialog)(App&)) {
        try {
            dialog(app);
            return true;
        } catch (const testkit::ScriptExhausted&) {
            return false;
        }
    }

    const platform::ScreenImage& shown() const { return console.shown(); }

    // The shown rows from `firstRow` on, columns col1 to col2.
    void expectRows(int firstRow, int col1, int col2, const std::vector<std::string>& expected) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const int row = firstRow + static_cast<int>(i);
            EXPECT_EQ(text(shown(), row, col1, col2), expected[i]) << "row " << row;
        }
    }
    const platform::ScreenImage& seen(std::size_t i) const {
        return console.checkpointScreens().at(i);
    }
};

// ---- Layout ----

// COMMON DATA: interior rows 6 to 11, columns 3 to 51; interior (r, c) is
// screen (5 + r, 2 + c).
TEST_F(CommonDataDialogTest, CommonDataIsLaidOutCellForCell) {
    ASSERT_FALSE(run(commonDataDialog));
    const int w = 49;
    expectRows(5, 2, 52,
               {
                   framed(w, {{18, "COMMON DATA"}}, topLeft, topRight, horizontal),
                   framed(w, {}),
                   framed(w, {{6, "Battery Save    [space]  :"}, {33, " OFF "}}),
                   framed(w, {{6, "Time Out Timer  [space]  :"}, {33, " OFF "}}),
                   framed(w, {}),
                   framed(w, {}, ruleLeft, ruleRight, horizontal),
                   framed(w, {{4, "< OK >"}, {14, "< Cancel >"}, {28, "< Help >"}}),
                   framed(w, {}, bottomLeft, bottomRight, horizontal),
               });
    // Field 1 is current: its label and its value swapped, the blanks
    // around the value not.
    EXPECT_EQ(attributes(shown(), 7, 2, 52), repeat(6, '.') + repeat(12, '#') + repeat(15, '.') +
                                                 repeat(5, '#') + repeat(13, '.'));
    EXPECT_EQ(attributes(shown(), 8, 2, 52), repeat(51, '.'));
    EXPECT_EQ(attributes(shown(), 5, 2, 52), repeat(51, '.'));
    // OK is the default: its "<" and ">" in the accent colour.
    EXPECT_EQ(attributes(shown(), 11, 2, 52), "....*....*" + repeat(41, '.'));
    // No text cursor in fields that take no typing.
    EXPECT_FALSE(shown().cursorVisible);
}

TEST_F(CommonDataDialogTest, ASwitchThatIsOnShowsEditBesideIt) {
    common().batterySave = radio::Switch::On;
    common().timeOutTimer = radio::Switch::On;
    ASSERT_FALSE(run(commonDataDialog));
    EXPECT_EQ(text(shown(), 7, 35, 48), " ON     EDIT  ");
    EXPECT_EQ(text(shown(), 8, 35, 48), " ON     EDIT  ");
    EXPECT_EQ(attributes(shown(), 7, 35, 48), "####" + repeat(10, '.'));
    EXPECT_EQ(attributes(shown(), 8, 35, 48), repeat(14, '.'));
}

// BATTERY SAVE: interior rows 9 to 15, columns 34 to 76; interior (r, c) is
// screen (8 + r, 33 + c).
TEST_F(CommonDataDialogTest, BatterySaveIsLaidOutCellForCell) {
    ASSERT_FALSE(run(batterySaveDialog));
    const int w = 43;
    expectRows(8, 33, 77,
               {
                   framed(w, {{15, "BATTERY SAVE"}}, topLeft, topRight, horizontal),
                   framed(w, {}),
                   framed(w, {{3, "ON Time        [+/-] :         msec."}, {26, " 800 "}}),
                   framed(w, {{3, "OFF Time       [+/-] :         msec."}, {26, " 200 "}}),
                   framed(w, {{3, "RESUME Time    [+/-] :         sec."}, {26, " 6 "}}),
                   framed(w, {}),
                   framed(w, {}, ruleLeft, ruleRight, horizontal),
                   framed(w, {{5, "< OK >"}, {16, "< Cancel >"}, {31, "< Help >"}}),
                   framed(w, {}, bottomLeft, bottomRight, horizontal),
               });
    EXPECT_EQ(attributes(shown(), 10, 33, 77),
              repeat(3, '.') + repeat(7, '#') + repeat(16, '.') + repeat(5, '#') + repeat(14, '.'));
    EXPECT_EQ(attributes(shown(), 11, 33, 77), repeat(45, '.'));
    EXPECT_EQ(attributes(shown(), 15, 33, 77), ".....*....*" + repeat(34, '.'));
}

// TIME OUT TIMER: interior rows 10 to 15, columns 32 to 76; interior (r, c)
// is screen (9 + r, 31 + c).
TEST_F(CommonDataDialogTest, TimeOutTimerIsLaidOutCellForCell) {
    common().txTimeOutMinutes = 3.0;
    ASSERT_FALSE(run(timeOutTimerDialog));
    const int w = 45;
    expectRows(9, 31, 77,
               {
                   framed(w, {{16, "TIME OUT TIMER"}}, topLeft, topRight, horizontal),
                   framed(w, {}),
                   framed(w, {{3, "TX Time Out Time  [+/-] :        min."}, {29, " 3 "}}),
                   framed(w, {{3, "TX Inhibit  Time  [+/-] :        sec."}, {29, " 6 "}}),
                   framed(w, {}),
                   framed(w, {}, ruleLeft, ruleRight, horizontal),
                   framed(w, {{7, "< OK >"}, {19, "< Cancel >"}, {35, "< Help >"}}),
                   framed(w, {}, bottomLeft, bottomRight, horizontal),
               });
    EXPECT_EQ(attributes(shown(), 11, 31, 77), repeat(3, '.') + repeat(16, '#') + repeat(10, '.') +
                                                   repeat(3, '#') + repeat(15, '.'));
    EXPECT_EQ(attributes(shown(), 12, 31, 77), repeat(47, '.'));
}

// ---- Stepping in the detail dialogs ----

TEST_F(CommonDataDialogTest, BatterySaveStepsEachTimeAcrossItsUpperEnd) {
    common().batterySaveOnMs = 2000;
    common().batterySaveOffMs = 2000;
    common().batterySaveResumeSec = 498;
    keys({plus, down, plus, down, plus});
    console.checkpoint();
    keys({plus, enter});
    ASSERT_TRUE(run(batterySaveDialog));
    // The old, longer texts are blanked; the current value alone is swapped.
    EXPECT_EQ(text(seen(0), 10, 59, 65), " 50    ");
    EXPECT_EQ(text(seen(0), 11, 59, 65), " 200   ");
    EXPECT_EQ(text(seen(0), 12, 59, 65), " 500   ");
    EXPECT_EQ(attributes(seen(0), 12, 36, 65), repeat(11, '#') + repeat(12, '.') + "#####..");
    EXPECT_EQ(attributes(seen(0), 10, 36, 65), repeat(30, '.'));
    EXPECT_EQ(common().batterySaveOnMs, 50);
    EXPECT_EQ(common().batterySaveOffMs, 200);
    EXPECT_EQ(common().batterySaveResumeSec, 0);
}

TEST_F(CommonDataDialogTest, BatterySaveStepsEachTimeAcrossItsLowerEnd) {
    common().batterySaveOnMs = 50;
    common().batterySaveOffMs = 200;
    common().batterySaveResumeSec = 0;
    // Up from the first field wraps to the last.
    keys({minus, up, minus, up, minus, enter});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(common().batterySaveOnMs, 2000);
    EXPECT_EQ(common().batterySaveOffMs, 2000);
    EXPECT_EQ(common().batterySaveResumeSec, 500);
}

TEST_F(CommonDataDialogTest, AnOffGridTimeKeepsItsOffsetUntilItWraps) {
    common().batterySaveOnMs = 1990;
    keys({plus});
    console.checkpoint();
    keys({plus, enter});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(text(seen(0), 10, 59, 65), " 2040  ");
    EXPECT_EQ(common().batterySaveOnMs, 50);
}

TEST_F(CommonDataDialogTest, TimeOutTimerStepsBothTimesAcrossTheirEnds) {
    common().txTimeOutMinutes = 8.5;
    common().txInhibitSeconds = 500;
    keys({plus, down, plus});
    console.checkpoint();
    // Down from the last field wraps to the first.
    keys({down, minus, minus, down, minus, minus, minus});
    console.checkpoint();
    keys({enter});
    ASSERT_TRUE(run(timeOutTimerDialog));
    EXPECT_EQ(text(seen(0), 11, 60, 65), " .5   ");
    EXPECT_EQ(text(seen(0), 12, 60, 65), " 0    ");
    EXPECT_EQ(text(seen(1), 11, 60, 65), " 8    ");
    EXPECT_EQ(text(seen(1), 12, 60, 65), " 496  ");
    EXPECT_DOUBLE_EQ(common().txTimeOutMinutes, 8.0);
    EXPECT_EQ(common().txInhibitSeconds, 496);
}

TEST_F(CommonDataDialogTest, CancelInATimerDialogWritesNothing) {
    common().txInhibitSeconds = 6;
    keys({plus, down, minus, tab, tab, enter});  // Tab twice: Cancel is the default
    ASSERT_TRUE(run(timeOutTimerDialog));
    EXPECT_DOUBLE_EQ(common().txTimeOutMinutes, 0.5);
    EXPECT_EQ(common().txInhibitSeconds, 6);
}

TEST_F(CommonDataDialogTest, EscInBatterySaveWritesNothing) {
    keys({plus, down, plus, esc});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(common().batterySaveOnMs, 800);
    EXPECT_EQ(common().batterySaveOffMs, 200);
}

// ---- Focus ----

TEST_F(CommonDataDialogTest, TabAndShiftTabReenterTheFieldsAtFieldOne) {
    // Field 3, Tab to OK, Shift+Tab back: field 1. Field 2, Tab through OK,
    // Cancel and Help and on: field 1 again. Each "+" steps the ON time.
    keys({down, down, tab, shiftTab, plus, down, tab, tab, tab, tab, plus, enter});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(common().batterySaveOnMs, 900);
    EXPECT_EQ(common().batterySaveOffMs, 200);
    EXPECT_EQ(common().batterySaveResumeSec, 6);
}

TEST_F(CommonDataDialogTest, WithAButtonFocusedTheFieldsStayDrawnAndIgnoreTheirKeys) {
    keys({down, tab, tab, plus, minus, up, down, space});
    console.checkpoint();
    keys({enter});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(text(seen(0), 10, 59, 65), " 800   ");
    EXPECT_EQ(text(seen(0), 11, 59, 65), " 200   ");
    EXPECT_EQ(attributes(seen(0), 11, 33, 77), repeat(45, '.'));
    // Cancel is the default now, OK is not.
    EXPECT_EQ(attributes(seen(0), 15, 33, 77), repeat(16, '.') + "*........*" + repeat(19, '.'));
    EXPECT_EQ(common().batterySaveOffMs, 200);
}

TEST_F(CommonDataDialogTest, ShiftTabWalksBackThroughTheButtons) {
    // Tab to OK, on to Help, back to Cancel: Enter cancels.
    keys({plus, tab, tab, tab, shiftTab, enter});
    ASSERT_TRUE(run(batterySaveDialog));
    EXPECT_EQ(common().batterySaveOnMs, 800);
}

// ---- COMMON DATA and its detail dialogs ----

TEST_F(CommonDataDialogTest, SpaceOnAnOffSwitchOpensItsDetailDialogAtOnce) {
    keys({space});
    ASSERT_FALSE(run(commonDataDialog));
    EXPECT_EQ(text(shown(), 8, 48, 59), "BATTERY SAVE");
    // Under it, COMMON DATA shows the switch On with its "EDIT" marked.
    EXPECT_EQ(text(shown(), 7, 35, 46), " ON     EDIT");
    EXPECT_EQ(attributes(shown(), 7, 35, 46), "........####");
}

TEST_F(CommonDataDialogTest, CancelInBatterySaveKeepsTheTimesButTheSwitchStaysOn) {
    keys({space, plus, down, minus, esc});
    console.checkpoint();
    keys({enter});
    ASSERT_TRUE(run(commonDataDialog));
    // Back in COMMON DATA: the scratch switch is On and current, its "EDIT"
    // back to normal, the detail dialog gone.
    EXPECT_EQ(text(seen(0), 7, 35, 46), " ON     EDIT");
    EXPECT_EQ(attributes(seen(0), 7, 35, 46), "####........");
    EXPECT_EQ(text(seen(0), 8, 48, 59), repeat(4, ' ') + vertical + repeat(7, ' '));
    EXPECT_EQ(common().batterySave, radio::Switch::On);
    EXPECT_EQ(common().batterySaveOnMs, 800);
    EXPECT_EQ(common().batterySaveOffMs, 200);
}

TEST_F(CommonDataDialogTest, CancelInCommonDataKeepsTheDetailTimesAndTheOldSwitch) {
    // Space opens BATTERY SAVE, "+" and OK; then Cancel, the default after
    // two Tabs.
    keys({space, plus, enter, tab, tab, enter});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(common().batterySave, radio::Switch::Off);
    EXPECT_EQ(common().batterySaveOnMs, 850);
}

TEST_F(CommonDataDialogTest, CancelInCommonDataAfterTurningTheTimerOffKeepsItOn) {
    // The timer is On: Right opens TIME OUT TIMER, "+" and OK; Space turns
    // the switch Off; a click on Cancel leaves.
    common().timeOutTimer = radio::Switch::On;
    keys({down, right, plus, enter, space});
    console.click(11, 17);
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(common().timeOutTimer, radio::Switch::On);
    EXPECT_DOUBLE_EQ(common().txTimeOutMinutes, 1.0);
}

TEST_F(CommonDataDialogTest, TurningASwitchOffRemovesEditAndKeepsTheTimes) {
    common().batterySave = radio::Switch::On;
    common().batterySaveOnMs = 1000;
    // A click where "EDIT" stood opens nothing: the Enter after it is
    // COMMON DATA's OK and ends the dialog.
    keys({space});
    console.click(7, 44);
    console.checkpoint();
    keys({enter});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(text(seen(0), 7, 35, 48), " OFF          ");
    EXPECT_EQ(attributes(seen(0), 7, 35, 48), "#####" + repeat(9, '.'));
    EXPECT_EQ(common().batterySave, radio::Switch::Off);
    EXPECT_EQ(common().batterySaveOnMs, 1000);
}

TEST_F(CommonDataDialogTest, ClickingEditOpensTheDetailAndItsSwitchIsCurrentAfter) {
    common().timeOutTimer = radio::Switch::On;
    console.click(8, 44);
    console.checkpoint();
    keys({plus, enter});
    console.checkpoint();
    keys({esc});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(text(seen(0), 9, 47, 60), "TIME OUT TIMER");
    // The field that was current went back to normal; "EDIT" is marked.
    EXPECT_EQ(attributes(seen(0), 7, 8, 39), repeat(32, '.'));
    EXPECT_EQ(attributes(seen(0), 8, 35, 46), repeat(8, '.') + "####");
    // After OK there, the timer switch is current.
    EXPECT_EQ(attributes(seen(1), 8, 8, 46),
              repeat(14, '#') + repeat(13, '.') + "####" + repeat(8, '.'));
    EXPECT_EQ(attributes(seen(1), 7, 8, 39), repeat(32, '.'));
    EXPECT_DOUBLE_EQ(common().txTimeOutMinutes, 1.0);
}

TEST_F(CommonDataDialogTest, UpDownAndClicksChooseTheSwitchThatSpaceToggles) {
    // Down, then Space on the timer opens TIME OUT TIMER; Esc. A click on the
    // battery switch's value, then Space opens BATTERY SAVE; Esc. Up (to the
    // timer) and Space turns the timer Off again. OK.
    keys({down, space, esc});
    console.click(7, 36);
    keys({space, esc, up, space, enter});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(common().batterySave, radio::Switch::On);
    EXPECT_EQ(common().timeOutTimer, radio::Switch::Off);
}

TEST_F(CommonDataDialogTest, RightOnAnOffSwitchOpensNothing) {
    keys({right, down, right, enter});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(common().batterySave, radio::Switch::Off);
    EXPECT_EQ(common().timeOutTimer, radio::Switch::Off);
}

TEST_F(CommonDataDialogTest, TypedLettersAndDigitsChangeNothing) {
    common().batterySave = radio::Switch::On;
    console.checkpoint();
    console.typeText("a7Z9");
    console.checkpoint();
    keys({right});
    console.checkpoint();
    console.typeText("q5.3x");
    console.checkpoint();
    keys({enter, enter});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_EQ(seen(0), seen(1));
    EXPECT_EQ(seen(2), seen(3));
    EXPECT_EQ(console.bells(), 9);
    const radio::CommonData defaults;
    EXPECT_EQ(common().batterySave, radio::Switch::On);
    EXPECT_EQ(common().batterySaveOnMs, defaults.batterySaveOnMs);
    EXPECT_EQ(common().batterySaveOffMs, defaults.batterySaveOffMs);
    EXPECT_EQ(common().batterySaveResumeSec, defaults.batterySaveResumeSec);
}

// ---- Help ----

TEST_F(CommonDataDialogTest, HelpShowsTheScreenOfEachDialog) {
    common().batterySave = radio::Switch::On;
    console.click(11, 31);  // Help of COMMON DATA
    console.checkpoint();
    keys({esc, tab, right, tab, tab, tab, enter});  // Help of BATTERY SAVE
    console.checkpoint();
    keys({esc});
    console.checkpoint();
    keys({esc, esc});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_TRUE(testkit::screenShows(seen(0), " space        : Toggle between ON and OFF."));
    EXPECT_TRUE(testkit::screenShows(seen(1), " +            : Increase time value."));
    // After Help, Help holds the focus and is the default.
    EXPECT_EQ(attributes(seen(2), 15, 64, 71), "*......*");
    EXPECT_EQ(app.session.helpContext, 4);
}

TEST_F(CommonDataDialogTest, EnterOnHelpAfterAClickShowsItAgain) {
    console.click(11, 31);
    keys({esc, enter});
    console.checkpoint();
    keys({esc, esc});
    ASSERT_TRUE(run(commonDataDialog));
    EXPECT_TRUE(testkit::screenShows(seen(0), " Help         : Display this help file."));
    EXPECT_EQ(app.session.helpContext, 3);
}

}  // namespace
}  // namespace app
