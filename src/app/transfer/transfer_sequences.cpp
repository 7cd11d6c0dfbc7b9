/*
 * Puts the steps of Program and Read in order, each step going on only if the one before it
 * succeeded. The serial line is local to a sequence and is passed by reference from the port
 * set-up to the transfer dialog. Failures are reported by the step that meets them, so the
 * sequences simply return.
 */
#include "app/transfer/transfer_sequences.h"

#include "app/app.h"
#include "app/application.h"
#include "app/editor/channel_editor.h"
#include "app/transfer/data_check_dialog.h"
#include "app/transfer/transfer_dialogs.h"
#include "link/serial.h"
#include "ui/notice.h"

namespace app {
namespace {

// Sets up the device of the chosen COM port for the radio; says so when it
// cannot be used.
bool setUpComPort(App& app, radiolink::SerialLine& line) {
    const std::string& device = portDevice(app.settings, app.session.comPort);
    if (radiolink::serialInit(line, app.serial, device)) return true;
    serialFailureBox(app.tk, "The COM port cannot be used.", line.failure.reason);
    return false;
}

}  // namespace

void programSequence(App& app) {
    // Checked before the port is touched, so faulty data never opens the device. The check has
    // already made the channel at fault current when the editor opens.
    if (checkProgrammingDataDialog(app.tk, app.progressNotice, app.radio, app.session) != 0) {
        channelEditor(app);
        return;
    }
    radiolink::SerialLine line(app.clock);
    // Comes before the prompt, so that nobody is sent to the radio for a port that cannot be used.
    if (!setUpComPort(app, line)) return;
    if (ui::notice_box(app.tk, 1,
                       "|"
                       "   1. Turn the ZORVIN radio on.|"
                       "   2. Press Enter to continue.|",
                       8, 11, 14, 63, "OK", "Cancel", "") != 1) {
        return;
    }
    programRadioDialog(app, line);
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
    // After giving up, the data set is unchanged and the marks still fit it.
    if (readRadioDialog(app, line)) setBandMarks(app);
}

}  // namespace app
