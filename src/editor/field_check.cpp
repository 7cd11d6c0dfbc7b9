/*
 * Shows the user which channel rule a field breaks, if any.
 */
#include "editor/field_check.h"

#include "core/app.h"
#include "editor/channel_rules.h"
#include "ui/notice.h"

namespace editor {

// True means the field was refused and the notice shown; false means brokenRule found nothing.
bool validateField(core::App& app, int field, const WorkingCopy& copy) {
    std::optional<RuleMessage> broken =
        brokenRule(field, copy, app.radio.band, app.radio.common.timeOutTimer);
    if (!broken) return false;
    ui::notice_box(app.tk, 4, broken->text, broken->row1, broken->col1, broken->row2, broken->col2,
                   "OK", "", "");
    return true;
}

}  // namespace editor
