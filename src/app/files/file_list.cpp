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

std::string chooseDataFile(ui::Toolkit& tk, platform::FileSystem& files) {
    std::vector<std::string> names;
    const platform::Status status = listDataFiles(files, names);
    if (!status.ok()) {
        // A directory that cannot be searched ends the command like a
        // cancelled list, after the message of a disk condition.
        showDiskCondition(tk, status.condition);
        return "";
    }
    if (names.empty()) return noDataFile;
    int width = 14;
    const int k = ui::pick_list(tk, names, static_cast<int>(names.size()), width);
    return k != 0 ? names[k - 1] : "";
}

void showNoDataFile(ui::Toolkit& tk) {
    showNotice(tk, {"No data file exist", 6, 18, 9, 62}, "Cancel");
}

void deleteDataFile(App& app) {
    openProgressNotice(app.tk, app.progressNotice, "....Loading file names....", "Please Wait", "");
    app.session.fileName = chooseDataFile(app.tk, app.files);
    closeProgressNotice(app.tk, app.progressNotice);
    const std::string& fileName = app.session.fileName;
    if (fileName == noDataFile) {
        showNoDataFile(app.tk);
        return;
    }
    if (fileName.empty()) return;
    const Notice question{"Do you really want to delete " + fileName + " ?|", 6, 15, 9, 65};
    if (showNotice(app.tk, question, "OK", "Cancel") != 1) return;
    // A file that cannot be deleted stays; a disk condition says why, and a
    // file that is already gone needs no word.
    const platform::Status status = app.files.remove(fileName);
    if (!status.ok()) showDiskCondition(app.tk, status.condition);
}

}  // namespace app
