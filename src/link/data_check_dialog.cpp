/*
 * Runs the programming check under a progress notice, carries its findings into the app's state
 * and explains a failure to the user. The notice is closed before any message box opens. Range
 * failures go through the editor's own field validation, the other two have fixed texts here, and
 * the caller gets the check's code either way.
 */
#include "link/data_check_dialog.h"

#include "core/number_text.h"
#include "core/progress.h"
#include "editor/channel_rules.h"
#include "editor/field_check.h"
#include "link/programming_check.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace radiolink {
namespace {

// The channel editor's message for a frequency outside the band, in its box.
// The texts carry the stored values in full, so that the editor's rule judges
// exactly the value the check refused.
void showRangeMessage(core::App& app, const CheckResult& check) {
    const core::ChannelRecord& channel = app.radio.channel(check.channel);
    editor::WorkingCopy copy;
    copy.rxText = core::realText(channel.rxFrequency);
    copy.txText = core::realText(channel.txFrequency);
    // Only the two range failures reach this function, so whatever is not Rx is Tx.
    const int field = check.failure == CheckFailure::RxFrequencyOutOfRange
                          ? editor::Field::RxFrequency
                          : editor::Field::TxFrequency;
    editor::validateField(app, field, copy);
}

}  // namespace

int16_t checkProgrammingDataDialog(core::App& app) {
    ui::Toolkit& tk = app.tk;
    core::openProgressNotice(app, "....Checking Programming Data....", "Please Wait", "");
    const CheckResult check = checkProgrammingData(app.radio);
    core::closeProgressNotice(app);
    // Code 1 keeps the reference frequency already stored. Code 0 must store the new one too, so
    // this comes before the early return.
    if (check.code != 1) app.radio.referenceFrequency = check.referenceFrequency;
    if (check.code == 0) return 0;

    // Reached only with a nonzero code, so a passed check leaves the user's current channel alone.
    app.session.currentChannel = check.channel;
    switch (check.failure) {
        case CheckFailure::NoProgrammedChannel:
            ui::notice_box(tk, 4, "At least one channel must be programmed|", 10, 17, 13, 62, "OK",
                           "", "");
            break;
        case CheckFailure::NoCommonReference:
            ui::notice_box(tk, 4,
                           "INVALID frequency|Common Reference Frequency could not be found|", 10,
                           15, 14, 64, "OK", "", "");
            break;
        case CheckFailure::RxFrequencyOutOfRange:
        case CheckFailure::TxFrequencyOutOfRange:
            showRangeMessage(app, check);
            break;
        case CheckFailure::None:
            break;
    }
    return check.code;
}

}  // namespace radiolink
