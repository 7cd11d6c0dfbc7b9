#pragma once
// The File menu's Save command, and the same save routine's display-setting
// mode that writes "display.cfg".
//
// A file is written in full or not at all: the data go to a temporary file
// beside the target, which takes the target's place only when it is complete.
// Esc while saving, a full disk or a write error leave an older file of that
// name as it was and no part of the new one. A failure is always shown: a
// disk condition in its message box, any other failure with the system's
// reason.

namespace app {

struct App;

// With `helpContext` 100: writes "display.cfg" for `colorDisplay` without a
// dialog. Otherwise: the Save dialog, the name check and the writing of the
// data file, with the progress notice and Esc to abort. Reads the data set;
// changes only `fileName`, `ioError` and `helpContext`.
void saveDataFile(App& app);

// Remembers the display mode `colorDisplay` in "display.cfg" (the display
// setting mode of saveDataFile). A file found under another letter case
// ("DISPLAY.CFG") is replaced under its own name. A failure is shown as
// Save shows it, and the file is then not written.
void saveDisplaySetting(App& app);

}  // namespace app
