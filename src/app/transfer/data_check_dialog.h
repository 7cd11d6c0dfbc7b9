#pragma once
// The programming data check on the screen: its progress notice, and the
// message that tells the user what to correct.

#include <cstdint>

#include "radio/radio_data.h"

namespace ui {
class Toolkit;
}

namespace app {

// Checks the data set before programming under the checking notice, whose
// handle `progressNotice` holds while it is open. On success leaves the
// channel step in referenceFrequency and returns 0. On a failure shows why
// and makes the channel to correct current: 1 when no channel is programmed
// (referenceFrequency left as it was), 2 for a frequency outside the band or
// without a common channel step (referenceFrequency 0).
int16_t checkProgrammingDataDialog(ui::Toolkit& tk, int16_t& progressNotice, radio::RadioData& data,
                                   radio::SessionState& session);

}  // namespace app
