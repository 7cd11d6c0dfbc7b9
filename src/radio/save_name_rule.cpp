#include "radio/save_name_rule.h"

namespace radio {

namespace {

// Characters that a DOS file name cannot hold, which the data files' names
// keep to. "|" also separates the lines of a message box: a name holding it
// could not be shown in the messages about it.
constexpr std::string_view refusedCharacters = "*?\"<>[];=\\|";

}  // namespace

Message invalidFileName() {
    return {"Invalid file name|", 9, 35, 12, 57};
}

SaveNameRule saveNameRule(std::string_view typed) {
    if (typed.empty() || typed.find_first_of(refusedCharacters) != std::string_view::npos) {
        return {"", invalidFileName()};
    }
    const std::size_t dot = typed.find('.');
    if (dot == std::string_view::npos) {
        if (typed.size() > 8) {
            return {"", Message{"File name cannot contain more than 8 characters|", 9, 28, 12, 78}};
        }
        return {std::string{typed} + ".DAT", std::nullopt};
    }
    // The extension is everything after the first point, so "A.B.DAT" has
    // the extension "B.DAT"; the part before the point may be of any length.
    const std::string_view extension = typed.substr(dot + 1);
    if (extension != "DAT") {
        return {"", Message{"." + std::string{extension} +
                                " extension is invalid.|Use  .DAT  extension.|",
                            9, 35, 13, 65}};
    }
    return {std::string{typed}, std::nullopt};
}

}  // namespace radio
