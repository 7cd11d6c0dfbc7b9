#include "app/progress.h"

#include "ui/progress_notice.h"
#include "ui/toolkit.h"

namespace app {

void openProgressNotice(ui::Toolkit& tk, int16_t& notice, const std::string& line1,
                        const std::string& line2, const std::string& line3) {
    notice = static_cast<int16_t>(ui::progress_notice_open(tk, line1, line2, line3));
}

void closeProgressNotice(ui::Toolkit& tk, int16_t& notice) {
    // Handle 0 would close every window, so a notice that could not be
    // opened is never "closed".
    if (notice != 0) tk.window_destroy(notice);
    notice = 0;
}

}  // namespace app
