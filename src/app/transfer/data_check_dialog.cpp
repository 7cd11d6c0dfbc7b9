/*
 * Runs the programming check under its progress notice, stores the outcome in the data set and
 * session, and turns a failure into a message box.
 */
#include "app/transfer/data_check_dialog.h"

#include <optional>

#include "app/progress.h"
#include "radio/check_message.h"
#include "radio/programming_check.h"
#include "ui/notice.h"

namespace app {

int16_t checkProgrammingDataDialog(ui::Toolkit& tk, int16_t& progressNotice, radio::RadioData& data,
                                   radio::SessionState& session) {
    openProgressNotice(tk, progressNotice, "....Checking Programming Data....", "Please Wait", "");
    const radio::CheckResult check = radio::checkProgrammingData(data);
    closeProgressNotice(tk, progressNotice);
    // Code 2 must also overwrite the step, or one from an earlier check would survive; only code 1
    // keeps it.
    if (check.code != 1) data.referenceFrequency = check.referenceFrequency;
    if (check.code == 0) return 0;

    session.currentChannel = check.channel;
    const std::optional<radio::Message> message = radio::checkFailureMessage(data, check);
    // Without a message the failure code is still returned.
    if (message) {
        ui::notice_box(tk, 4, message->text, message->row1, message->col1, message->row2,
                       message->col2, "OK", "", "");
    }
    return check.code;
}

}  // namespace app
