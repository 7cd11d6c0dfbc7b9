#pragma once
// The rule of one channel field checked against the data set's band and the
// common time-out timer, with the rule's message shown when it is broken.

namespace radio {
struct RadioData;
struct WorkingCopy;
}  // namespace radio

namespace ui {
class Toolkit;
}

namespace app {

// Checks field 1 to 8 of the copy; on a broken rule shows its message and
// returns true (failed). Fields without a rule always pass.
bool validateField(ui::Toolkit& tk, const radio::RadioData& data, int field,
                   const radio::WorkingCopy& copy);

}  // namespace app
