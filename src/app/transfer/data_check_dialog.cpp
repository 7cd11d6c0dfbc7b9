#include "app/transfer/data_check_dialog.h"

#include "app/editor/field_check.h"
#include "app/progress.h"
#include "radio/channel_rules.h"
#include "radio/number_text.h"
#include "radio/programming_check.h"
#include "ui/notice.h"
#include "ui/toolkit.h"

namespace app {
namespace {

// The channel editor's message for a frequency outside the band, in its box.
// The texts carry the stored values in full, so that the editor's rule judges
// exactly the value the check refused.
void showRangeMessage(App& app, const radio::CheckResult& check) {
    const radio::ChannelRecord& channel = app.radio.channel(check.channel);
    radio::WorkingCopy copy;
    copy.rxText = radio::realText(channel.rxFrequency);
    copy.txText = radio::realText(channel.txFrequency);
    const int field = check.failure == radio::CheckFailure::RxFrequencyOutOfRange
                          ? radio::Field::RxFrequency
                          : radio::Field::TxFrequency;
    validateField(app.tk, app.radio, field, copy);
}

}  // namespace

int16_t checkProgrammingDataDialog(App& app) {
    ui::Toolkit& tk = app.tk;
    openProgressNotice(app.tk, app.progressNotice, "....Checking Programming Data....",
                       "Please Wait", "");
    const radio::CheckResult check = radio::checkProgrammingData(app.radio);
    closeProgressNotice(app.tk, app.progressNotice);
    if (check.code != 1) app.radio.referenceFrequency = check.referenceFrequency;
    if (check.code == 0) return 0;

    app.session.currentChannel = check.channel;
    switch (check.failure) {
        case radio::CheckFailure::NoProgrammedChannel:
            ui::notice_box(tk, 4, "At least one channel must be programmed|", 10, 17, 13, 62, "OK",
                           "", "");
            break;
        case radio::CheckFailure::NoCommonReference:
            ui::notice_box(tk, 4,
                           "INVALID frequency|Common Reference Frequency could not be found|", 10,
                           15, 14, 64, "OK", "", "");
            break;
        case radio::CheckFailure::RxFrequencyOutOfRange:
        case radio::CheckFailure::TxFrequencyOutOfRange:
            showRangeMessage(app, check);
            break;
        case radio::CheckFailure::None:
            break;
    }
    return check.code;
}

}  // namespace app
