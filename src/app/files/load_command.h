#pragma once
// The File menu's Load command.

namespace app {

struct App;

// Lets the user pick a data file of the working directory and reads it into
// the data set: band and common data first, then every channel reset and
// read, as far as the file goes. A file that is not a data file, or that
// cannot be read, changes nothing. The caller redraws the screen and sets the
// Freq.Band marks from `band` afterwards.
void loadDataFile(App& app);

}  // namespace app
