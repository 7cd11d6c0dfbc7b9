#pragma once
// Program and Read on the screen: the transfers with their progress notices,
// the beep at their end and their closing messages.

#include <string>

#include "app/app.h"
#include "link/serial.h"

namespace app {

// Streams the image of the data set to the radio on line under the
// programming notice, looking for Esc after each block, with the progress in
// the terminal's title until it ends. Ends with a beep and
// the message that the radio's LED tells the outcome, also after an Esc; a
// device that failed while sending is reported instead, since then the radio
// cannot have the data. Requires the programming data check to have just
// succeeded and line to be set up.
void programRadioDialog(App& app, radiolink::SerialLine& line);

// Reads the radio on line under the reading notice, with the progress in the
// terminal's title, as often as the user answers "Retry" to "Communication
// failed". True when the data set now holds
// what the radio sent (the first channel current, a beep given); false when
// the user gave up, with the data set as it was.
bool readRadioDialog(App& app, radiolink::SerialLine& line);

// Tells that the serial device cannot be used: the heading, then the reason
// in lines that fit the box.
void serialFailureBox(ui::Toolkit& tk, const std::string& heading, const std::string& reason);

}  // namespace app
