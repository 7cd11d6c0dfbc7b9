#pragma once
// Print: the whole data set on the printer as the plain-text report, after a
// test line that shows whether the printer answers and a dialog that asks for
// the name to print as the file name.

namespace app {

struct App;

// Prints the report on the printer of the settings. Esc stops it between
// blocks; a printer fault ends it with "Printer fault" and the printer's
// reason. Sets
// session.fileName to the name printed (a single blank for none) and
// session.ioError when a printer fault ended the command.
void printReport(App& app);

}  // namespace app
