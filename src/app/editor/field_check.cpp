#include "app/editor/field_check.h"

#include "app/app.h"
#include "radio/channel_rules.h"
#include "ui/notice.h"

namespace app {

bool validateField(App& app, int field, const radio::WorkingCopy& copy) {
    std::optional<radio::RuleMessage> broken =
        radio::brokenRule(field, copy, app.radio.band, app.radio.common.timeOutTimer);
    if (!broken) return false;
    ui::notice_box(app.tk, 4, broken->text, broken->row1, broken->col1, broken->row2, broken->col2,
                   "OK", "", "");
    return true;
}

}  // namespace app
