#pragma once
// The failures that the error traps of the file and print commands report to
// the user, each in its message box with the single button "Cancel". Other
// failures have no message of their own; each command decides what they mean
// for it (Save tells the system's reason).

#include <optional>
#include <string>

#include "platform/status.h"
#include "radio/message.h"

namespace ui {
class Toolkit;
}

namespace app {

// A message box's text and place, in the form the rules give their messages.
using Notice = radio::Message;

// The message for a full disk, a write-protected disk or a refused access, a
// drive that is not ready, and a printer fault (out of paper, an input/output
// error, a time-out); none for every other condition. A printer fault gives
// the status's reason on the line under "Printer fault", in a box widened to
// fit it as far as the screen allows.
std::optional<Notice> errorTrapNotice(const platform::Status& status);

// The message of a file that was not saved for a reason without a message
// of its own: "The file was not saved:" and the system's `reason`, in a box
// sized to the lines and centred on the screen. A reason too long for the
// screen is cut.
Notice notSavedNotice(const std::string& reason);

// Shows the message of `condition` if it has one; tells whether it did.
bool showDiskCondition(ui::Toolkit& tk, platform::Condition condition);

// Shows a message box with centred lines and one or two buttons; returns the
// number of the button chosen (0 for Esc without a "Cancel" button).
int showNotice(ui::Toolkit& tk, const Notice& notice, const std::string& label1,
               const std::string& label2 = "");

}  // namespace app
