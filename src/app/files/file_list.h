#pragma once
// The data files of the working directory: the names matching "*.dat"
// without regard to letter case, in the directory's order, the first 120 of
// them; the list box that picks one; and the File menu's Delete command.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace ui {
class Toolkit;
}

namespace app {

struct App;

constexpr int maxListedDataFiles = 120;

// The marker that chooseDataFile leaves in `fileName` when there is no data file.
constexpr const char* noDataFile = "NO FILE";

// The names of at most 120 data files; on failure those found before it.
platform::Status listDataFiles(platform::FileSystem& files, std::vector<std::string>& names);

// Lets the user pick a data file. Returns the name chosen, noDataFile when
// the directory holds none, or "" when the list was cancelled or the
// directory could not be searched (a disk condition is shown then). A list
// box closes every open window before it returns.
std::string chooseDataFile(ui::Toolkit& tk, platform::FileSystem& files);

// The Delete command: picks a data file and deletes it after a confirmation.
void deleteDataFile(App& app);

// Shows "No data file exist" for Load and Delete.
void showNoDataFile(ui::Toolkit& tk);

}  // namespace app
