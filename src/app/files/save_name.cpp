#include "app/files/save_name.h"

#include "app/app.h"
#include "platform/file_system.h"

namespace app {

namespace {

Notice invalidFileName() {
    return {"Invalid file name|", 9, 35, 12, 57};
}

}  // namespace

SaveNameRule saveNameRule(std::string_view typed) {
    // "|" separates the lines of a message box: a name holding it could not
    // be shown in the messages about it, so it is no file name here.
    if (typed.empty() || typed.find('|') != std::string_view::npos) return {"", invalidFileName()};
    const std::size_t dot = typed.find('.');
    if (dot == std::string_view::npos) {
        if (typed.size() > 8) {
            return {"", Notice{"File name cannot contain more than 8 characters|", 9, 28, 12, 78}};
        }
        return {std::string{typed} + ".DAT", std::nullopt};
    }
    // The extension is everything after the first point, so "A.B.DAT" has
    // the extension "B.DAT"; the part before the point may be of any length.
    const std::string_view extension = typed.substr(dot + 1);
    if (extension != "DAT") {
        return {"", Notice{"." + std::string{extension} +
                               " extension is invalid.|Use  .DAT  extension.|",
                           9, 35, 13, 65}};
    }
    return {std::string{typed}, std::nullopt};
}

int16_t checkSaveName(App& app) {
    radio::SessionState& session = app.session;
    SaveNameRule rule = saveNameRule(session.fileName);
    if (rule.refusal) {
        showNotice(app, *rule.refusal, "OK");
        return 1;
    }
    session.fileName = rule.fileName;

    // Whether the name is free: only a file that is not there is.
    session.ioError = false;
    const platform::Status status = app.files.probe(session.fileName);
    switch (status.condition) {
        case platform::Condition::NotFound:
            return 2;
        case platform::Condition::Ok:
            break;
        case platform::Condition::AccessDenied:
        case platform::Condition::NotReady:
            showDiskCondition(app, status.condition);
            session.ioError = true;
            return 1;
        default:
            // A name that cannot be opened at all (a directory of that name,
            // characters the system refuses) could not be written either.
            showNotice(app, invalidFileName(), "OK");
            return 1;
    }
    const Notice question{"File " + session.fileName + " already exists.|Overwrite or Abandon ?|",
                          9, 35, 13, 73};
    return showNotice(app, question, "Abandon", "Overwrite") == 2 ? 2 : 1;
}

}  // namespace app
