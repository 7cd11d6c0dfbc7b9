#include "app/files/file_trap.h"

#include "ui/notice.h"

namespace app {

std::optional<Notice> errorTrapNotice(platform::Condition condition) {
    switch (condition) {
        case platform::Condition::DiskFull:
            return Notice{"Disk is full|", 6, 35, 9, 59};
        case platform::Condition::AccessDenied:
            return Notice{"Disk is write-protected|", 6, 35, 9, 62};
        case platform::Condition::NotReady:
            return Notice{"Disk is not ready|", 6, 35, 9, 55};
        case platform::Condition::OutOfPaper:
        case platform::Condition::IoError:
        case platform::Condition::TimedOut:
            return Notice{"Printer fault|", 6, 22, 9, 58};
        default:
            return std::nullopt;
    }
}

bool showDiskCondition(ui::Toolkit& tk, platform::Condition condition) {
    const std::optional<Notice> notice = errorTrapNotice(condition);
    if (notice) showNotice(tk, *notice, "Cancel");
    return notice.has_value();
}

int showNotice(ui::Toolkit& tk, const Notice& notice, const std::string& label1,
               const std::string& label2) {
    return ui::notice_box(tk, 4, notice.text, notice.row1, notice.col1, notice.row2, notice.col2,
                          label1, label2, "");
}

}  // namespace app
