/*
 * Maps a help context number to a fixed text and box, and shows that box until the user closes it.
 * Texts are single strings in which every line, the last included, ends with "|", so "||" after a
 * heading leaves an empty line. Text and box corners are chosen together: a longer text needs a
 * taller box, because two interior rows go to the rule and the buttons.
 */
#include "app/help_screens.h"

#include "app/app.h"
#include "ui/notice.h"

namespace app {

namespace {

// The only text without a "HELP FILE" heading. Its widest line, Freq.Band, has 74 characters and
// the box spans columns 3 to 77, which is 75, so that line can grow by one character at most.
constexpr const char* mainMenuText =
    " File       : Load    - Loads a programming data file from disk.|"
    "              Save    - Saves programming data to disk.|"
    "              Delete  - Erases a programming data file.|"
    "              Print   - Prints programming data|"
    "              Help    - Displays this help file.|"
    "              Exit    - Quits program and Returns to DOS.|"
    " Freq.Band  : UHF, VHF- Selects frequency band [402-512] or [136-175] MHz.|"
    " Data       : Copy    - Copies from one channel to another one.|"
    "              Clear   - Clears data of all channels.|"
    "              Channel Data- Gets the data for a channel.|"
    "              Common Data - Gets the common data of all channels.|"
    " Transfer   : Program - Programs programming data to the radio.|"
    "              Read    - Reads data from the radio.|"
    " Port       : Select either COM1 or COM2.|"
    " MOUSE      : Only use the left mouse button.|";

// Fills its box completely: rows 5 to 21 are 17, less two for rule and buttons leaves 15, and the
// text has 15 lines. One more line needs a larger row2.
constexpr const char* channelEditorText =
    "                   HELP FILE||"
    " +            : Increase Tone Value.|"
    " -            : Decrease Tone Value.|"
    " space        : Toggle between ON and OFF.|"
    " OK           : Save  all of  channel data  & go|"
    "                back to main menu.|"
    " Cancel       : Go back  to  main menu  without|"
    "                saving any data.|"
    " Help         : Display this help file.|"
    " Clear        : Erase the currently edited data.|"
    " Goto Ch.     : Go to a specified channel.|"
    " Previous Ch. : Go to the previous channel.|"
    " Next Ch.     : Go to the next channel.|"
    " Copy         : Copy from a channel to another one.|";

constexpr const char* commonDataText =
    "                   HELP FILE||"
    " space        : Toggle between ON and OFF.|"
    " OK           : Save  all of  common data  & go|"
    "                back to main menu.|"
    " Cancel       : Go back  to  main menu  without|"
    "                saving any data.|"
    " Help         : Display this help file.|";

constexpr const char* timersText =
    "                   HELP FILE||"
    " +            : Increase time value.|"
    " -            : Decrease time value.|"
    " OK           : Save  all of current values & go|"
    "                back to main menu.|"
    " Cancel       : Go back  to  main menu  without|"
    "                saving any data.|"
    " Help         : Display this help file.|";

constexpr const char* saveDialogText =
    "                HELP FILE||"
    " OK     : Save all of currently edited data|"
    "          under chosen file name.|"
    " Cancel : Go back to main menu without saving|"
    "          any data.|"
    " Help   : Display this help file.|"
    " Note   : File name should contain at most 8|"
    "          characters (.DAT extension will be|"
    "          appended if necessary.)|";

}  // namespace

// The corners are given as row1, col1, row2, col2. All four are plain ints, so a swapped pair
// still compiles and only shows as a misplaced box. The text is copied into the returned string,
// so the caller owns it.
std::optional<HelpScreen> helpScreen(int helpContext) {
    switch (helpContext) {
        case 1:
            return HelpScreen{mainMenuText, 5, 3, 22, 77};
        case 2:
            return HelpScreen{channelEditorText, 5, 26, 21, 78};
        case 3:
            return HelpScreen{commonDataText, 8, 29, 19, 78};
        // One line more than the common data text, 9 against 8, hence a bottom row of 20 instead
        // of 19.
        case 4:
            return HelpScreen{timersText, 8, 29, 20, 78};
        case 7:
            return HelpScreen{saveDialogText, 11, 29, 23, 75};
        default:
            return std::nullopt;
    }
}

void showHelp(App& app) {
    const std::optional<HelpScreen> screen = helpScreen(app.session.helpContext);
    // Contexts without a screen, such as 0, 5 or 6, return before a box is opened, so no key is
    // waited for.
    if (!screen) return;
    // Each line starts at the box's left edge: the texts carry their own indents.
    ui::notice_box(app.tk, 1, screen->text, screen->row1, screen->col1, screen->row2, screen->col2,
                   "OK", "", "");
}

}  // namespace app
