/*
 * Keeps the colour choice between runs in a small text file. Reading and writing both look the
 * file up by listing the directory, so an existing file is used under the name it already has.
 * Reading turns every failure into 0, while writing returns the status of the first step that
 * failed.
 */
#include "app/files/display_setting.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "radio/number_text.h"

namespace app {

namespace {

// The integer at the start of `text`: a number ends at a blank, a comma or a
// line end.
int16_t leadingInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \r\n");
    if (start == std::string_view::npos) return 0;
    std::string_view token = text.substr(start);
    token = token.substr(0, token.find_first_of(" ,\r\n"));
    const std::optional<double> value = radio::parseNumber(token);
    if (!value) return 0;
    // The range is tested before the cast because converting a double that does not fit is
    // undefined; 99999 therefore gives 0.
    const double whole = std::round(*value);
    return whole >= INT16_MIN && whole <= INT16_MAX ? static_cast<int16_t>(whole) : 0;
}

}  // namespace

std::string displaySettingText(bool colour) {
    return radio::integerItem(colour ? -1 : 0) + "\r\n";
}

std::string displaySettingFile(platform::FileSystem& files) {
    std::vector<std::string> names;
    files.list("*.cfg", names);  // a failed listing finds what it found before failing
    for (const std::string& name : names) {
        if (platform::matchesPattern(displaySettingName, name)) return name;
    }
    return "";
}

int16_t readDisplaySetting(platform::FileSystem& files, radio::SessionState& session) {
    int16_t value = 0;
    const std::string name = displaySettingFile(files);
    std::string contents;
    if (!name.empty() && files.read(name, contents).ok()) value = leadingInteger(contents);
    // This is set on failure too, so an earlier true does not survive a missing file.
    session.colorDisplay = value != 0;
    return value;
}

platform::Status writeDisplaySetting(platform::FileSystem& files, bool colour) {
    std::string name = displaySettingFile(files);
    if (name.empty()) name = displaySettingName;
    std::unique_ptr<platform::FileWriter> writer;
    platform::Status status = files.create(name, writer);
    if (status.ok()) status = writer->write(displaySettingText(colour));
    // The commit comes only after a complete write, so a failed write never replaces the older
    // file.
    if (status.ok()) status = writer->commit();
    return status;
}

}  // namespace app
