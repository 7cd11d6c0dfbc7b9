#pragma once
// The dialog that copies one channel's settings onto another: from a stored
// channel as it is, or from the channel open in the editor once it keeps the
// channel rules.

namespace radio {
struct WorkingCopy;
}

namespace app {

struct App;

// Asks for a source and a target channel. A source other than the current
// channel is copied from its stored record without a check; the current
// channel is `open` (the editor's working copy, or the stored record when no
// editor is open), copied only when it keeps every rule.
// Returns 1 when a stored channel was copied onto the current channel (the
// caller shows it again), 2 when `open` broke a rule (its message was shown,
// nothing was copied and `failedField` names the field at fault), 0 otherwise.
int copyChannelDialog(App& app, const radio::WorkingCopy& open, int& failedField);

// The Data menu's Copy: the dialog with the current channel's stored values.
void copyCommand(App& app);

}  // namespace app
