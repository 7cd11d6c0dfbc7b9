#include "app/files/load_command.h"

#include "app/app.h"
#include "app/files/file_list.h"
#include "app/files/file_trap.h"
#include "app/progress.h"
#include "radio/data_file.h"

namespace app {

void loadDataFile(App& app) {
    radio::SessionState& session = app.session;
    openProgressNotice(app.tk, app.progressNotice, "....Loading....", "Please Wait", "");
    session.fileName = chooseDataFile(app.tk, app.files);
    closeProgressNotice(app.tk, app.progressNotice);
    if (session.fileName == noDataFile) {
        showNoDataFile(app.tk);
        return;
    }
    if (session.fileName.empty()) return;

    session.ioError = false;
    openProgressNotice(app.tk, app.progressNotice, "....Loading....", "Please Wait", "");
    std::string bytes;
    const platform::Status status = app.files.read(session.fileName, bytes);
    if (!status.ok()) {
        // The file is read whole before anything is changed, so a disk that
        // fails while it is read leaves the data as they were. Any other
        // failure reads as an empty file, which is no data file.
        if (status.condition == platform::Condition::AccessDenied ||
            status.condition == platform::Condition::NotReady) {
            showDiskCondition(app.tk, status.condition);
            session.ioError = true;
            closeProgressNotice(app.tk, app.progressNotice);
            return;
        }
        bytes.clear();
    }
    if (radio::readDataFile(bytes, app.radio, session) == radio::DataFileRead::NotDataFile) {
        closeProgressNotice(app.tk, app.progressNotice);
        showNotice(app.tk, {"This is not data file of ZORVIN radio", 6, 15, 9, 65}, "Cancel");
        return;
    }
    closeProgressNotice(app.tk, app.progressNotice);
}

}  // namespace app
