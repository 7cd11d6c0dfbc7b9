#include "app/files/file_list.h"

#include "app/app.h"
#include "app/files/file_trap.h"
#include "app/progress.h"
#include "ui/notice.h"

namespace app {

platform::Status listDataFiles(platform::FileSystem& files, std::vector<std::string>& names) {
    const platform::Status status = files.list("*.dat", names);
    if (names.size() > static_cast<std::size_t>(maxListedDataFiles))
        names.resize(maxListedDataFiles);
    return status;
}

void chooseDataFile(App& app) {
    std::string& fileName = app.session.fileName;
    fileName.clear();
    std::vector<std::string> names;
    const platform::Status status = listDataFiles(app.files, names);
    if (!status.ok()) {
        // A directory that cannot be searched ends the command like a
        // cancelled list, after the message of a disk condition.
        showDiskCondition(app, status.condition);
        return;
    }
    if (names.empty()) {
        fileName = noDataFile;
        return;
    }
    int width = 14;
    const int k = ui::pick_list(app.tk, names, static_cast<int>(names.size()), width);
    if (k != 0) fileName = names[k - 1];
}

void showNoDataFile(App& app) {
    showNotice(app, {"No data file exist", 6, 18, 9, 62}, "Cancel");
}

void deleteDataFile(App& app) {
    openProgressNotice(app, "....Loading file names....", "Please Wait", "");
    chooseDataFile(app);
    closeProgressNotice(app);
    const std::string& fileName = app.session.fileName;
    if (fileName == noDataFile) {
        showNoDataFile(app);
        return;
    }
    if (fileName.empty()) return;
    const Notice question{"Do you really want to delete " + fileName + " ?|", 6, 15, 9, 65};
    if (showNotice(app, question, "OK", "Cancel") != 1) return;
    // A file that cannot be deleted stays; a disk condition says why, and a
    // file that is already gone needs no word.
    const platform::Status status = app.files.remove(fileName);
    if (!status.ok()) showDiskCondition(app, status.condition);
}

}  // namespace app
