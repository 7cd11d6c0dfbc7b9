#include "core/save_name.h"

namespace core {

SaveNameRule saveNameRule(std::string_view typed) {
    if (typed.empty()) return {"", Notice{"Invalid file name|", 9, 35, 12, 57}};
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

}  // namespace core
