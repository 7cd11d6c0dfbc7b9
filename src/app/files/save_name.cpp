#include "app/files/save_name.h"

#include "app/files/file_trap.h"
#include "radio/save_name_rule.h"

namespace app {

int16_t checkSaveName(ui::Toolkit& tk, platform::FileSystem& files, radio::SessionState& session) {
    radio::SaveNameRule rule = radio::saveNameRule(session.fileName);
    if (rule.refusal) {
        showNotice(tk, *rule.refusal, "OK");
        return 1;
    }
    session.fileName = rule.fileName;

    // Whether the name is free: only a file that is not there is.
    session.ioError = false;
    const platform::Status status = files.probe(session.fileName);
    switch (status.condition) {
        case platform::Condition::NotFound:
            return 2;
        case platform::Condition::Ok:
            break;
        case platform::Condition::AccessDenied:
        case platform::Condition::NotReady:
            showDiskCondition(tk, status.condition);
            session.ioError = true;
            return 1;
        default:
            // A name that cannot be opened at all (a directory of that name,
            // characters the system refuses) could not be written either.
            showNotice(tk, radio::invalidFileName(), "OK");
            return 1;
    }
    const Notice question{"File " + session.fileName + " already exists.|Overwrite or Abandon ?|",
                          9, 35, 13, 73};
    return showNotice(tk, question, "Abandon", "Overwrite") == 2 ? 2 : 1;
}

}  // namespace app
