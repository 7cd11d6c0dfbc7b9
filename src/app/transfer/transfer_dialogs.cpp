/*
 * Shows a transfer to or from the radio while it runs. Each dialog opens the progress notice,
 * hands the transfer hooks that write the terminal title, then resets the title and closes the
 * notice before it shows a result. Programming runs once, while reading loops until it succeeds or
 * the user gives up. A device failure's reason is wrapped to the width of the message box.
 */
#include "app/transfer/transfer_dialogs.h"

#include <cstdint>
#include <vector>

#include "app/progress.h"
#include "link/transfer_progress.h"
#include "link/transfers.h"
#include "platform/clock.h"
#include "ui/keys.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// The box of a serial failure: interior columns 12 to 67 (56 wide), its
// lines centred with a blank column at either side.
constexpr int failureBoxLeft = 12;
constexpr int failureBoxRight = 67;
// 67 - 12 - 1 = 54: the 56 interior columns less one blank at either side.
constexpr size_t failureLineWidth = failureBoxRight - failureBoxLeft - 1;

// The text in lines of at most width characters, broken at blanks; a word
// longer than a line (a long device path) is cut.
std::vector<std::string> wrapText(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find(' ', pos);
        std::string word =
            text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // A word over the width first ends the line in progress, then goes out in full-width
        // pieces, and its rest starts the next line. With width 5, "ab cdefghijk l" gives "ab",
        // "cdefg", "hijk" and "l".
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(std::move(line));
            // A moved-from string has no specified content, so it is cleared before it is used
            // again.
            line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // Leading or doubled blanks give an empty word; skipping it keeps them out of the lines.
        if (word.empty()) continue;
        // The 1 is the blank that would join the word to the line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

void programRadioDialog(App& app, radiolink::SerialLine& line) {
    ui::Toolkit& tk = app.tk;
    openProgressNotice(app.tk, app.progressNotice, "....Programming....",
                       "Please Wait Approximately 3 Minutes", "< ESC: Abort >");
    radiolink::TransferHooks hooks;
    // Takes at most one key per call; a key other than Esc is used up without effect.
    hooks.escPressed = [&tk] { return tk.keyboard_read() == ui::keyEsc; };
    // Taken before the transfer starts and copied into the hook, so that elapsed time counts from
    // here.
    const platform::Nanoseconds start = app.clock.now();
    hooks.progress = [&app, start](int pass, int block) {
        app.tk.terminal_title("zorvin program: " +
                              radiolink::progressText(radiolink::programProgress(
                                  pass, block, app.clock.now() - start)));
    };
    const radiolink::ProgramOutcome outcome = radiolink::programRadio(app.radio, line, hooks);
    tk.terminal_title("");
    closeProgressNotice(app.tk, app.progressNotice);
    tk.beep();
    // Only a device failure is told apart; a finished and an aborted run both go on to the LED
    // message.
    if (outcome == radiolink::ProgramOutcome::DeviceFailed) {
        serialFailureBox(tk, "Programming has failed.", line.failure.reason);
        return;
    }
    ui::notice_box(tk, 4,
                   "If the LED is blinking, programming was successful.|"
                   "If the LED is not blinking, programming has failed.|",
                   6, 12, 10, 67, "OK", "", "");
}

bool readRadioDialog(App& app, radiolink::SerialLine& line) {
    ui::Toolkit& tk = app.tk;
    // Each retry opens a new notice and takes a new start time, so the elapsed time begins at zero
    // again.
    for (;;) {
        openProgressNotice(app.tk, app.progressNotice, "....Reading....",
                           "Please Wait Approximately 5 sec.", "");
        // No escPressed hook is set, and the notice accordingly offers no Esc.
        radiolink::TransferHooks hooks;
        const platform::Nanoseconds start = app.clock.now();
        hooks.progress = [&app, start](int done, int total) {
            app.tk.terminal_title("zorvin read: " + radiolink::progressText(radiolink::readProgress(
                                                        done, total, app.clock.now() - start)));
        };
        const radiolink::ReadOutcome outcome =
            radiolink::readRadio(app.radio, app.session, line, hooks);
        tk.terminal_title("");
        closeProgressNotice(app.tk, app.progressNotice);
        if (outcome == radiolink::ReadOutcome::Received) {
            tk.beep();
            return true;
        }
        // 1 is the first button, "Retry"; any other answer gives up.
        if (ui::notice_box(tk, 4, "Communication failed", 6, 28, 9, 62, "Retry", "Cancel", "") != 1)
            return false;
    }
}

void serialFailureBox(ui::Toolkit& tk, const std::string& heading, const std::string& reason) {
    std::string message = heading + "|";
    const std::vector<std::string> lines = wrapText(reason, failureLineWidth);
    for (const std::string& l : lines) message += l + "|";
    // The lines, an empty line, the rule and the button row.
    const int rows = static_cast<int>(lines.size()) + 4;
    // The box grows with the reason: two lines make 6 rows, heading included, so the interior runs
    // from row 6 to row 11.
    ui::notice_box(tk, 4, message, 6, failureBoxLeft, 5 + rows, failureBoxRight, "OK", "", "");
}

}  // namespace app
