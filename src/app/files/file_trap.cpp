#include "app/files/file_trap.h"

#include <algorithm>
#include <cctype>

#include "ui/notice.h"

namespace app {
namespace {

// "Printer fault" and the reason under it, begun with a capital as a line of
// its own, centred on column 40: at least the 37 columns of the fault alone,
// as wide as the reason needs with blank columns at either side (the
// centring rounds to a whole column), and at most the 77 that keep the frame
// on the screen; a longer reason is cut.
Notice printerFaultNotice(const std::string& reason) {
    constexpr int minWidth = 37;
    constexpr int maxWidth = 77;
    constexpr int margins = 4;
    constexpr int centre = 40;
    std::string line = reason.substr(0, maxWidth - margins);
    if (!line.empty())
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    const int width = std::clamp(static_cast<int>(line.size()) + margins, minWidth, maxWidth);
    const int col1 = centre - (width - 1) / 2;
    return Notice{"Printer fault|" + line + "|", 6, col1, 10, col1 + width - 1};
}

}  // namespace

std::optional<Notice> errorTrapNotice(const platform::Status& status) {
    switch (status.condition) {
        case platform::Condition::DiskFull:
            return Notice{"Disk is full|", 6, 35, 9, 59};
        case platform::Condition::AccessDenied:
            return Notice{"Disk is write-protected|", 6, 35, 9, 62};
        case platform::Condition::NotReady:
            return Notice{"Disk is not ready|", 6, 35, 9, 55};
        case platform::Condition::OutOfPaper:
        case platform::Condition::IoError:
        case platform::Condition::TimedOut:
            return printerFaultNotice(status.reason);
        default:
            return std::nullopt;
    }
}

Notice notSavedNotice(const std::string& reason) {
    constexpr int screenColumns = 80;
    constexpr int widestBox = screenColumns - 2;  // columns 2 to 79, the frame on 1 and 80
    constexpr int margin = 3;                     // blanks either side of the longest line
    const std::string heading = "The file was not saved:";
    const std::string line = reason.substr(0, widestBox - 2 * margin);
    const int width = static_cast<int>(std::max(heading.size(), line.size())) + 2 * margin;
    const int col1 = (screenColumns - width) / 2 + 1;
    return Notice{heading + "|" + line + "|", 6, col1, 10, col1 + width - 1};
}

bool showDiskCondition(ui::Toolkit& tk, platform::Condition condition) {
    const std::optional<Notice> notice = errorTrapNotice(platform::failure(condition, "", ""));
    if (notice) showNotice(tk, *notice, "Cancel");
    return notice.has_value();
}

int showNotice(ui::Toolkit& tk, const Notice& notice, const std::string& label1,
               const std::string& label2) {
    return ui::notice_box(tk, 4, notice.text, notice.row1, notice.col1, notice.row2, notice.col2,
                          label1, label2, "");
}

}  // namespace app
