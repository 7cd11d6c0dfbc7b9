/*
 * Runs the steps that lead to a transfer to or from the radio: set up the chosen COM port, ask the
 * user to make the radio ready, then hand the line to the transfer dialog. A step that fails or is
 * cancelled ends the sequence. The serial line is a local of its sequence, so it lives for that
 * one transfer only.
 */
#include "core/transfer_sequences.h"

#include "core/app.h"
#include "core/application.h"
#include "editor/channel_editor.h"
#include "link/data_check_dialog.h"
#include "link/serial.h"
#include "link/transfer_dialogs.h"
#include "ui/notice.h"

namespace core {
namespace {

// Sets up the device of the chosen COM port for the radio; says so when it
// cannot be used.
bool setUpComPort(App& app, radiolink::SerialLine& line) {
    const std::string& device = radiolink::portDevice(app.settings, app.session.comPort);
    if (radiolink::serialInit(line, app.serial, device)) return true;
    radiolink::serialFailureBox(app, "The COM port cannot be used.", line.error);
    return false;
}

}  // namespace

void programSequence(App& app) {
    // A nonzero result means that the data cannot be programmed: the user is taken to the channel
    // editor instead, and no port is set up.
    if (radiolink::checkProgrammingDataDialog(app) != 0) {
        editor::channelEditor(app);
        return;
    }
    radiolink::SerialLine line(app.clock);
    if (!setUpComPort(app, line)) return;
    if (ui::notice_box(app.tk, 1,
                       "|"
                       "   1. Turn the ZORVIN radio on.|"
                       "   2. Press Enter to continue.|",
                       8, 11, 14, 63, "OK", "Cancel", "") != 1) {
        return;
    }
    radiolink::programRadioDialog(app, line);
}

void readSequence(App& app) {
    radiolink::SerialLine line(app.clock);
    if (!setUpComPort(app, line)) return;
    if (ui::notice_box(app.tk, 1,
                       "   1. Press the Monitor button of the|"
                       "      ZORVIN radio to its down position.|"
                       "   2. Turn the ZORVIN radio on.|"
                       "   3. Press Enter to continue.|",
                       7, 15, 14, 65, "OK", "Cancel", "") != 1) {
        return;
    }
    // The band marks are renewed only after a read that succeeded, since only then are there new
    // data to mark.
    if (radiolink::readRadioDialog(app, line)) setBandMarks(app);
}

}  // namespace core
