/*
 * Looks up the rule that one field of a working copy breaks and, if there is one, puts its message
 * in a box before reporting the failure.
 */
#include "app/editor/field_check.h"

#include "radio/channel_rules.h"
#include "ui/notice.h"

namespace app {

bool validateField(ui::Toolkit& tk, const radio::RadioData& data, int field,
                   const radio::WorkingCopy& copy) {
    std::optional<radio::Message> broken =
        radio::brokenRule(field, copy, data.band, data.common.timeOutTimer);
    if (!broken) return false;
    ui::notice_box(tk, 4, broken->text, broken->row1, broken->col1, broken->row2, broken->col2,
                   "OK", "", "");
    return true;
}

}  // namespace app
